import type { Plugin } from 'vite';
import { colourVariablesCss } from '../src/theme/palette';

const MODULE = 'virtual:colour-variables.css';
const RESOLVED = `\0${MODULE}`;

/** Serves the page's colour variables, made from the theme's palette, as a style sheet module. */
export function colourVariables(): Plugin {
  return {
    name: 'kickdesk-colour-variables',
    resolveId: (id) => (id === MODULE ? RESOLVED : undefined),
    load: (id) => (id === RESOLVED ? colourVariablesCss() : undefined),
  };
}
