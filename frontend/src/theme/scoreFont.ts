import { SCORE_FONT_WEIGHTS } from './scoreFontFiles';

/** A weight that has not come by then is swapped in when it does. */
const LONGEST_WAIT_MS = 1_000;

/**
 * Loads the score font's weights and resolves once each has loaded or failed, or after the longest
 * wait. The main window's page is drawn after it, so its first frame with text draws the score font
 * already: swapped in later, the first texts came in a fallback and moved when it arrived.
 */
export function loadScoreFont(fonts: FontFaceSet = document.fonts): Promise<void> {
  const loaded = Promise.allSettled(SCORE_FONT_WEIGHTS.map((weight) => fonts.load(`${weight} 1em Rajdhani`)));
  const waited = new Promise((resolve) => setTimeout(resolve, LONGEST_WAIT_MS));
  return Promise.race([loaded, waited]).then(() => undefined);
}
