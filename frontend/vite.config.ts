import react from '@vitejs/plugin-react';
import { defineConfig } from 'vitest/config';
import { colourVariables } from './build/colourVariables';
import { rajdhaniFonts } from './build/rajdhaniFonts';

const UI_RUNTIME = new Set(['react', 'react-dom', 'scheduler', 'react-router', 'cookie', 'set-cookie-parser', 'zustand']);
// The icon set with the few helpers it imports, so that the kit depends on it and not the reverse.
const ICON_SET = new Set(['@ant-design/icons', '@ant-design/icons-svg', '@ant-design/colors', '@ant-design/fast-color', 'clsx']);

// Each icon, and the index that names them all, goes with the code that draws it: a lazy page's
// icons then load with that page instead of growing the chunk every page loads.
const ONE_ICON = /node_modules\/@ant-design\/icons(?:-svg)?\/es\/(?:icons\/|asn\/|index\.js)/;
// The same for the kit's index (a manual chunk takes in whatever its modules import, and the index
// imports every part) and for the parts that no page but a lazy one uses.
const KIT_PART_BY_USE = /node_modules\/(?:antd\/es\/(?:index\.js|drawer\/)|@rc-component\/drawer\/)/;

// The three library chunks the entry imports: the UI runtime, the component kit, the icon set.
function libraryChunk(id: string): string | undefined {
  const pkg = /node_modules\/((?:@[^/]+\/)?[^/]+)\//.exec(id)?.[1];
  if (!pkg || ONE_ICON.test(id) || KIT_PART_BY_USE.test(id)) return undefined;
  if (UI_RUNTIME.has(pkg)) return 'react';
  if (ICON_SET.has(pkg)) return 'icons';
  return 'antd';
}

export default defineConfig({
  plugins: [react(), rajdhaniFonts(), colourVariables()],
  build: {
    // One stylesheet for the whole page, lazy routes included.
    cssCodeSplit: false,
    // WebKit does not match a module preload to the import of the same chunk: every preload went
    // unused and warned on the console. The carried files load at once without them.
    modulePreload: false,
    rollupOptions: {
      output: { manualChunks: libraryChunk },
    },
  },
  test: {
    environment: 'jsdom',
    globals: true,
    setupFiles: ['src/test/setup.ts'],
    include: ['src/**/*.test.{ts,tsx}'],
    testTimeout: 20_000,
  },
});
