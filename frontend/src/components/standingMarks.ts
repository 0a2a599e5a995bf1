/** The mark of a table row by its place: the two qualifying places bear a bar and a coloured number. */
export function placeMark(place: number): { mark?: 'qual-1' | 'qual-2'; color: string } {
  if (place === 1) return { mark: 'qual-1', color: 'var(--wc-green)' };
  if (place === 2) return { mark: 'qual-2', color: 'var(--wc-gold)' };
  return { color: 'var(--text-secondary)' };
}

/** A goal difference as "+N" above 0, green above, red below and muted at 0. */
export function goalDifference(gd: number): { text: string; color: string } {
  if (gd > 0) return { text: `+${gd}`, color: 'var(--wc-green)' };
  if (gd < 0) return { text: String(gd), color: 'var(--wc-red)' };
  return { text: String(gd), color: 'var(--text-muted)' };
}
