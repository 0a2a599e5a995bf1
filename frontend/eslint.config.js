import js from '@eslint/js';
import reactHooks from 'eslint-plugin-react-hooks';
import { defineConfig, globalIgnores } from 'eslint/config';
import globals from 'globals';
import tseslint from 'typescript-eslint';

// The folders of src/ in layers, lowest first. A module imports from its own layer and the ones
// below, never from above, so that a lower layer can be used and tested without the ones on top.
// Tests and their helpers stand outside: they may mount any piece inside the app's providers.
const LAYERS = [
  ['product', 'ipc'],
  ['api'],
  ['theme'],
  ['stores'],
  ['hooks'],
  ['components'],
  ['agreement', 'aiConfig', 'update', 'ticker'],
  ['layout', 'pages'],
  ['app'],
];

const layerRules = LAYERS.slice(0, -1).map((layer, index) => {
  const above = LAYERS.slice(index + 1).flat();
  return {
    files: layer.map((folder) => `src/${folder}/**/*.{ts,tsx}`),
    ignores: ['**/*.test.{ts,tsx}'],
    rules: {
      'no-restricted-imports': [
        'error',
        {
          patterns: [
            {
              regex: `^(\\.\\./)+(${above.join('|')})(/|$)`,
              message: `${layer.join(', ')} sit below ${above.join(', ')} and do not import from them.`,
            },
          ],
        },
      ],
    },
  };
});

export default defineConfig([
  globalIgnores(['dist', 'node_modules']),
  {
    files: ['**/*.{ts,tsx}'],
    extends: [js.configs.recommended, tseslint.configs.recommended, reactHooks.configs.flat.recommended],
    languageOptions: { globals: { ...globals.browser, ...globals.node } },
    linterOptions: { reportUnusedDisableDirectives: 'error' },
    rules: {
      'react-hooks/exhaustive-deps': 'error',
      '@typescript-eslint/no-unused-vars': ['error', { argsIgnorePattern: '^_', varsIgnorePattern: '^_' }],
      '@typescript-eslint/consistent-type-imports': 'error',
      eqeqeq: ['error', 'always', { null: 'ignore' }],
    },
  },
  ...layerRules,
]);
