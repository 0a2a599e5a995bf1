import type { Match } from '../../api/types';
import { isUpcoming } from '../../components/kickoff';

/** The match the page opens on: the asked-for one, else the next to kick off, else the first. */
export function defaultMatchId(matches: readonly Match[], askedId: unknown, now: number): number | null {
  if (matches.length === 0) return null;
  const asked = matches.find((match) => match.id === askedId);
  if (asked) return asked.id;
  return (matches.find((match) => isUpcoming(match, now)) ?? matches[0]).id;
}
