/**
 * A stored reminder lead as the settings page reads it: the decimal number at the start of the
 * text (leading white space skipped, an optional sign); null when the text starts with no digit.
 */
export function readLeadMinutes(text: string): number | null {
  const minutes = Number.parseInt(text, 10);
  return Number.isNaN(minutes) ? null : minutes;
}
