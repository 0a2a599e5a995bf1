/**
 * The score font's weights, each served as a file of its own under /fonts/. The style sheet's
 * faces, the page's preloads, the files the build cuts from the font package and the weights the
 * page waits for before its first render are all made from this list.
 */
export const SCORE_FONT_WEIGHTS = [500, 600, 700] as const;

export type ScoreFontWeight = (typeof SCORE_FONT_WEIGHTS)[number];

/** Where the page loads a weight from. */
export function scoreFontFile(weight: ScoreFontWeight): string {
  return `/fonts/rajdhani-${weight}.ttf`;
}

/** The style sheet's faces of the score font, one per weight. */
export function scoreFontFacesCss(): string {
  return SCORE_FONT_WEIGHTS.map(
    (weight) =>
      `@font-face {\n  font-family: 'Rajdhani';\n  font-weight: ${weight};\n  font-display: swap;\n` +
      `  src: url('${scoreFontFile(weight)}') format('truetype');\n}\n`,
  ).join('');
}
