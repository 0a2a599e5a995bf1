import darkBackground from './darkBackground.json';

/**
 * Every colour of the theme, written once: the page's colour variables by theme, from which the
 * style sheet's variables are generated at build time and the component kit's tokens are taken.
 * The dark page background comes from a file of its own, which the program's windows are built
 * with as well: they show it until their page draws.
 */
export const FIXED_COLOURS = {
  '--wc-green': '#00c16a',
  '--wc-gold': '#f5c518',
  '--wc-red': '#ff4d4f',
  '--wc-info': '#3b82f6',
  '--wc-qualify': '#00c16a',
  '--wc-playoff': '#f5c518',
  '--wc-green-soft': '#00c16a1f',
  '--wc-gold-soft': '#f5c5181f',
  '--wc-red-soft': '#ff4d4f1f',
} as const;

export const DARK_COLOURS = {
  '--bg-primary': darkBackground.background,
  '--bg-secondary': '#0f1714',
  '--bg-tertiary': '#16211b',
  '--bg-hover': '#1b271f',
  '--bg-active': '#103a28',
  '--text-primary': '#eaf2ec',
  '--text-secondary': '#90a39a',
  '--text-muted': '#5e6f66',
  '--accent': '#00c16a',
  '--accent-hover': '#1ad17e',
  '--danger': '#ff4d4f',
  '--success': '#00c16a',
  '--info': '#00c16a',
  '--warning': '#f5c518',
  '--border': '#ffffff12',
  '--border-secondary': '#ffffff1f',
  '--panel': '#0f1714',
  '--card': '#16211b',
  '--card-2': '#1b271f',
  '--scrollbar-thumb': '#2a3a32',
  '--scrollbar-thumb-hover': '#3a5042',
  '--selection-bg': '#00c16a59',
  '--selection-text': '#fff',
  '--overlay-bg': '#050807e6',
} as const;

export type ThemeColours = Record<keyof typeof DARK_COLOURS, string>;

export const LIGHT_COLOURS: ThemeColours = {
  '--bg-primary': '#fff',
  '--bg-secondary': '#f5f5f7',
  '--bg-tertiary': '#ebebef',
  '--bg-hover': '#e0e0e4',
  '--bg-active': '#d6e4f8',
  '--text-primary': '#1a1a2e',
  '--text-secondary': '#5c5c6e',
  '--text-muted': '#9898a6',
  '--accent': '#00a859',
  '--accent-hover': '#00935c',
  '--danger': '#e53935',
  '--success': '#00a859',
  '--info': '#00a859',
  '--warning': '#d99e00',
  '--border': '#d9d9de',
  '--border-secondary': '#e8e8ec',
  '--panel': '#f5f5f7',
  '--card': '#fff',
  '--card-2': '#f0f1f4',
  '--scrollbar-thumb': '#00000026',
  '--scrollbar-thumb-hover': '#00000040',
  '--selection-bg': '#2563eb40',
  '--selection-text': '#000',
  '--overlay-bg': '#0006',
};

function rule(selector: string, colours: Readonly<Record<string, string>>): string {
  const lines = Object.entries(colours).map(([name, value]) => `  ${name}: ${value};`);
  return `${selector} {\n${lines.join('\n')}\n}\n`;
}

/** The style sheet's colour variables; dark also holds without the attribute (the ticker sets none). */
export function colourVariablesCss(): string {
  return [
    rule(':root', FIXED_COLOURS),
    rule(":root,\n:root[data-theme='dark']", DARK_COLOURS),
    rule(":root[data-theme='light']", LIGHT_COLOURS),
  ].join('\n');
}
