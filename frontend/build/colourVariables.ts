import type { Plugin } from 'vite';
import { colourVariablesCss, DARK_COLOURS } from '../src/theme/palette';

const MODULE = 'virtual:colour-variables.css';
const RESOLVED = `\0${MODULE}`;

/**
 * Serves the page's colour variables, made from the theme's palette, as a style sheet module, and
 * names the dark page background as the page's theme colour, which the window shows where the
 * page has not drawn; the theme keeps it in step (theme/themeColour.ts).
 */
export function colourVariables(): Plugin {
  return {
    name: 'kickdesk-colour-variables',
    resolveId: (id) => (id === MODULE ? RESOLVED : undefined),
    load: (id) => (id === RESOLVED ? colourVariablesCss() : undefined),
    // Before the build adds the entry script, so the tag stands ahead of it.
    transformIndexHtml: {
      order: 'pre',
      handler: () => [
        { tag: 'meta', attrs: { name: 'theme-color', content: DARK_COLOURS['--bg-primary'] }, injectTo: 'head' },
      ],
    },
  };
}
