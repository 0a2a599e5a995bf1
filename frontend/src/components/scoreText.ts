import type { Match } from '../api/types';

export const hasBothScores = (match: Match) => match.homeScore !== null && match.awayScore !== null;

/** A card's score: "·" in place of a known score while spoilers are hidden, "—" for none. */
export function cardScoreText(score: number | null, masked: boolean): string {
  if (score === null) return '—';
  return masked ? '·' : String(score);
}
