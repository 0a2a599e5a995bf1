import react from '@vitejs/plugin-react';
import { defineConfig } from 'vitest/config';
import { colourVariables } from './build/colourVariables';
import { rajdhaniFonts } from './build/rajdhaniFonts';
import { isLibraryIndex, type ModuleGraph, startPageModules } from './build/startPageModules';
import { workerPackageBuilds } from './build/workerPackageBuilds';

const UI_RUNTIME = new Set(['react', 'react-dom', 'scheduler', 'react-router', 'cookie', 'set-cookie-parser', 'zustand']);
// The icon set with the few helpers it imports, so that the kit depends on it and not the reverse.
const ICON_SET = new Set(['@ant-design/icons', '@ant-design/icons-svg', '@ant-design/colors', '@ant-design/fast-color', 'clsx']);

// Computed once, when the module graph is complete.
let startModules: Set<string> | undefined;

// The three library chunks the entry imports: the UI runtime, the component kit, the icon set.
// Library code that only lazily loaded pages use (the Markdown renderer, dialogs) stays with those
// pages, so the start page does not grow with them.
function libraryChunk(id: string, graph: ModuleGraph): string | undefined {
  const pkg = /node_modules\/((?:@[^/]+\/)?[^/]+)\//.exec(id)?.[1];
  startModules ??= startPageModules(graph);
  if (!pkg || !startModules.has(id) || isLibraryIndex(id)) return undefined;
  if (UI_RUNTIME.has(pkg)) return 'react';
  if (ICON_SET.has(pkg)) return 'icons';
  return 'antd';
}

export default defineConfig({
  plugins: [react(), rajdhaniFonts(), colourVariables()],
  worker: {
    plugins: () => [workerPackageBuilds()],
  },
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
    include: ['src/**/*.test.{ts,tsx}', 'build/**/*.test.ts'],
    testTimeout: 20_000,
  },
});
