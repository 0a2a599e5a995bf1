/** The date and time parts of a Beijing kick-off text, split at its first blank. */
export function kickoffParts(beijingKickoff: string): { date: string; time: string } {
  const blank = beijingKickoff.indexOf(' ');
  if (blank < 0) return { date: beijingKickoff, time: '' };
  return { date: beijingKickoff.slice(0, blank), time: beijingKickoff.slice(blank + 1) };
}

// Kick-off texts without an offset are UTC wall-clock times, as the back end reads them.
const HAS_OFFSET = /(?:[zZ]|[+-]\d{2}:\d{2})$/;

/** Milliseconds since the epoch of a UTC kick-off text, or NaN when it does not parse. */
export function kickoffInstant(utcKickoff: string): number {
  const text = utcKickoff.trim();
  return Date.parse(HAS_OFFSET.test(text) ? text : `${text.replace(' ', 'T')}Z`);
}

/** A match that can still be picked: scheduled, with its kick-off after the given instant. */
export function isUpcoming(match: { status: string; utcKickoff: string }, now: number): boolean {
  return match.status === 'SCHEDULED' && kickoffInstant(match.utcKickoff) > now;
}
