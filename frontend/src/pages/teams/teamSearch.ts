import type { Team } from '../../api/types';

/**
 * The teams a search text finds, in the list's order: the Chinese name as typed, the English
 * name without regard to case, or the code in upper case. A blank text finds every team.
 */
export function searchTeams(teams: readonly Team[], text: string): readonly Team[] {
  const query = text.trim();
  if (!query) return teams;
  const lower = query.toLowerCase();
  const upper = query.toUpperCase();
  return teams.filter(
    (team) => team.nameZh.includes(query) || team.nameEn.toLowerCase().includes(lower) || team.code.includes(upper),
  );
}
