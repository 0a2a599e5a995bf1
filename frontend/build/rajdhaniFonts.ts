import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, statSync } from 'node:fs';
import { createRequire } from 'node:module';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import type { Plugin } from 'vite';
import { SCORE_FONT_WEIGHTS, scoreFontFacesCss, scoreFontFile, type ScoreFontWeight } from '../src/theme/scoreFontFiles';

const require = createRequire(import.meta.url);

const MODULE = 'virtual:score-font.css';
const RESOLVED = `\0${MODULE}`;

// How the font package names each weight in its folder and file names.
const PACKAGE_WEIGHT_NAMES: Record<ScoreFontWeight, string> = { 500: 'Medium', 600: 'SemiBold', 700: 'Bold' };

function packageFile(weight: ScoreFontWeight): string {
  const name = `${weight}${PACKAGE_WEIGHT_NAMES[weight]}`;
  return `@expo-google-fonts/rajdhani/${name}/Rajdhani_${name}.ttf`;
}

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
 * Writes the score font's weights, cut down to the characters the pages draw with it, from the
 * font package into the public folder's fonts/ (not committed), so the dev server and the build
 * both serve them under /fonts/. fontTools' subsetter does the cutting; all layout features stay,
 * so kerning and figure variants look as in the full files. It also serves the style sheet's faces
 * of the font and has the page preload each weight: the page waits for them before its first text
 * (theme/scoreFont.ts).
 */
export function rajdhaniFonts(): Plugin {
  return {
    name: 'kickdesk-rajdhani-fonts',
    configResolved(config) {
      if (!config.publicDir) return;
      for (const weight of SCORE_FONT_WEIGHTS) {
        const input = require.resolve(packageFile(weight));
        const output = join(config.publicDir, scoreFontFile(weight));
        mkdirSync(dirname(output), { recursive: true });
        if (upToDate(output, [input, PLUGIN_FILE])) continue;
        execFileSync('pyftsubset', [
          input,
          `--output-file=${output}`,
          `--unicodes=${SCORE_FONT_UNICODES}`,
          '--layout-features=*',
        ]);
      }
    },
    resolveId: (id) => (id === MODULE ? RESOLVED : undefined),
    load: (id) => (id === RESOLVED ? scoreFontFacesCss() : undefined),
    // Before the build adds the entry script, so the preloads stand ahead of it.
    transformIndexHtml: {
      order: 'pre',
      handler: () =>
        SCORE_FONT_WEIGHTS.map((weight) => ({
          tag: 'link',
          attrs: { rel: 'preload', href: scoreFontFile(weight), as: 'font', type: 'font/ttf', crossorigin: true },
          injectTo: 'head',
        })),
    },
  };
}
