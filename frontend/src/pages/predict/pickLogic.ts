import type { Match, MatchPickHint, PickOutcome, Prediction, PredictionStats } from '../../api/types';
import { isUpcoming, kickoffInstant } from '../../components/kickoff';

/** A pending pick whose match kicked off longer ago than this should have a result by now. */
export const BACKFILL_AFTER_KICKOFF_MS = 3 * 60 * 60 * 1000;

/** The outcome the model favours; ties go to the home win, then to the draw. */
export function favoredOutcome(hint: MatchPickHint): PickOutcome {
  if (hint.homeWinProb >= hint.drawProb && hint.homeWinProb >= hint.awayWinProb) return 'HOME_WIN';
  if (hint.drawProb >= hint.awayWinProb) return 'DRAW';
  return 'AWAY_WIN';
}

export function outcomePercent(hint: MatchPickHint, outcome: PickOutcome): number {
  if (outcome === 'HOME_WIN') return hint.homeWinProb;
  return outcome === 'DRAW' ? hint.drawProb : hint.awayWinProb;
}

/** The user's virtual title, the first rule that applies. */
export function predictorTitle(stats: PredictionStats | null): string {
  if (!stats) return '民间预测家';
  if (stats.bestStreak >= 3) return '连胜达人';
  if (stats.revealed >= 10) return '资深球迷';
  if (stats.revealed >= 3 && stats.hitRate >= 60) return '神预测';
  return '民间预测家';
}

/** The matches still open to a pick: scheduled and kicking off after now, in list order. */
export function upcomingMatches(matches: readonly Match[], now: number): Match[] {
  return matches.filter((match) => isUpcoming(match, now));
}

/** The match the pick card offers: "换一场" steps the counter through the upcoming list, wrapping. */
export function matchToPick(upcoming: readonly Match[], counter: number): Match | null {
  return upcoming.length > 0 ? upcoming[counter % upcoming.length] : null;
}

export interface PickLists {
  /** Revealed picks' matches, latest kick-off first. */
  revealed: Match[];
  /** Picks still waiting for a result, earliest kick-off first. */
  pending: Match[];
  /** The pending ones that kicked off more than three hours before now. */
  overdue: Match[];
}

const byKickoff = (a: Match, b: Match) => (a.utcKickoff < b.utcKickoff ? -1 : a.utcKickoff > b.utcKickoff ? 1 : 0);

export function pickLists(matches: readonly Match[], predictions: ReadonlyMap<number, Prediction>, now: number): PickLists {
  const picked = matches.filter((match) => predictions.has(match.id));
  const revealed = picked.filter((match) => predictions.get(match.id)!.revealed).sort((a, b) => byKickoff(b, a));
  const pending = picked.filter((match) => !predictions.get(match.id)!.revealed).sort(byKickoff);
  const overdue = pending.filter((match) => now - kickoffInstant(match.utcKickoff) > BACKFILL_AFTER_KICKOFF_MS);
  return { revealed, pending, overdue };
}
