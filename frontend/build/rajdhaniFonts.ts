import { copyFileSync, mkdirSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join } from 'node:path';
import type { Plugin } from 'vite';

const require = createRequire(import.meta.url);

// Served file under /fonts/ -> TTF inside the font package.
const FONT_FILES: Record<string, string> = {
  'rajdhani-500.ttf': '@expo-google-fonts/rajdhani/500Medium/Rajdhani_500Medium.ttf',
  'rajdhani-600.ttf': '@expo-google-fonts/rajdhani/600SemiBold/Rajdhani_600SemiBold.ttf',
  'rajdhani-700.ttf': '@expo-google-fonts/rajdhani/700Bold/Rajdhani_700Bold.ttf',
};

/**
 * Copies the score font's three weights from the font package into the public folder's
 * fonts/ (not committed), so the dev server and the build both serve them under /fonts/.
 */
export function rajdhaniFonts(): Plugin {
  return {
    name: 'kickdesk-rajdhani-fonts',
    configResolved(config) {
      if (!config.publicDir) return;
      const target = join(config.publicDir, 'fonts');
      mkdirSync(target, { recursive: true });
      for (const [file, source] of Object.entries(FONT_FILES)) {
        copyFileSync(require.resolve(source), join(target, file));
      }
    },
  };
}
