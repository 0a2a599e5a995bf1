import type { Match } from '../../api/types';
import type { TeamName } from '../../components/teamNameLookup';
import { STAGE_ORDER } from '../../components/labels';

export interface ScheduleSelection {
  group: string | null;
  stage: string | null;
  keyword: string;
}

/** The distinct non-empty groups of the list, ascending. */
export function groupOptions(matches: readonly Match[]): string[] {
  return [...new Set(matches.map((match) => match.group).filter(Boolean))].sort();
}

/** The stages of the list, in tournament order. */
export function stageOptions(matches: readonly Match[]): string[] {
  const present = new Set(matches.map((match) => match.stage));
  return STAGE_ORDER.filter((stage) => present.has(stage));
}

/** Group and stage must equal the chosen ones; the keyword must occur, as typed, in names, codes or venue. */
export function filterSchedule(matches: readonly Match[], selection: ScheduleSelection, teamName: TeamName): Match[] {
  const keyword = selection.keyword.trim();
  return matches.filter((match) => {
    if (selection.group !== null && match.group !== selection.group) return false;
    if (selection.stage !== null && match.stage !== selection.stage) return false;
    if (!keyword) return true;
    const haystack = [teamName(match.home), teamName(match.away), match.home, match.away, match.venue].join(' ');
    return haystack.includes(keyword);
  });
}
