import type { Match } from '../../api/types';
import { hasBothScores } from '../../components/scoreText';

/**
 * Which side of a bracket box wins. Only the scores count, not the match's state, so a side
 * leading a live match is already marked; spoiler-free mode marks nobody.
 */
export function bracketWinners(match: Match, spoilerFree: boolean): { home: boolean; away: boolean } {
  const decided = !spoilerFree && hasBothScores(match) && match.homeScore !== match.awayScore;
  return {
    home: decided && match.homeScore! > match.awayScore!,
    away: decided && match.awayScore! > match.homeScore!,
  };
}

/** A bracket score: "·" in place of a known score while masked, "?" until it is known. */
export function bracketScore(score: number | null, winning: boolean, masked: boolean): { text: string; color: string } {
  if (score === null) return { text: '?', color: 'var(--text-muted)' };
  if (masked) return { text: '·', color: 'var(--text-muted)' };
  return { text: String(score), color: winning ? 'var(--wc-green)' : 'var(--text-secondary)' };
}
