import type { GroupStanding, Match } from '../../api/types';

/** The group table the overview shows: the next match's group, else today's first, else the first one. */
export function groupShown(standings: readonly GroupStanding[], next: Match | null, today: readonly Match[]): GroupStanding | null {
  if (standings.length === 0) return null;
  const target = next?.group || today[0]?.group || '';
  return standings.find((standing) => target && standing.group === target) ?? standings[0];
}
