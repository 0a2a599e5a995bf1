import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, statSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import type { Plugin } from 'vite';

const require = createRequire(import.meta.url);

// Served file under /fonts/ -> TTF inside the font package.
const FONT_FILES: Record<string, string> = {
  'rajdhani-500.ttf': '@expo-google-fonts/rajdhani/500Medium/Rajdhani_500Medium.ttf',
  'rajdhani-600.ttf': '@expo-google-fonts/rajdhani/600SemiBold/Rajdhani_600SemiBold.ttf',
  'rajdhani-700.ttf': '@expo-google-fonts/rajdhani/700Bold/Rajdhani_700Bold.ttf',
};

// What the score font draws: Latin letters, digits and punctuation. Chinese text in the same
// elements falls back to the CJK font, and the typeface's Devanagari, most of each file, is
// never shown.
const SCORE_FONT_UNICODES = [
  'U+0020-007E', // ASCII
  'U+00A0-017F', // Latin-1 and Latin Extended-A: no-break space, middle dot, accented letters
  'U+0218-021B', // S and T with comma below
  'U+2010-2027', // dashes, quotes, bullet, ellipsis
  'U+2030-203A', // per mille, primes, angle quotes
  'U+2212', // minus sign
].join(',');

const PLUGIN_FILE = fileURLToPath(import.meta.url);

function upToDate(target: string, sources: string[]): boolean {
  if (!existsSync(target)) return false;
  const built = statSync(target).mtimeMs;
  return sources.every((source) => statSync(source).mtimeMs <= built);
}

/**
 * Writes the score font's three weights, cut down to the characters the pages draw with it, from
 * the font package into the public folder's fonts/ (not committed), so the dev server and the
 * build both serve them under /fonts/. fontTools' subsetter does the cutting; all layout features
 * stay, so kerning and figure variants look as in the full files.
 */
export function rajdhaniFonts(): Plugin {
  return {
    name: 'kickdesk-rajdhani-fonts',
    configResolved(config) {
      if (!config.publicDir) return;
      const target = join(config.publicDir, 'fonts');
      mkdirSync(target, { recursive: true });
      for (const [file, source] of Object.entries(FONT_FILES)) {
        const input = require.resolve(source);
        const output = join(target, file);
        if (upToDate(output, [input, PLUGIN_FILE])) continue;
        execFileSync('pyftsubset', [
          input,
          `--output-file=${output}`,
          `--unicodes=${SCORE_FONT_UNICODES}`,
          '--layout-features=*',
        ]);
      }
    },
  };
}
