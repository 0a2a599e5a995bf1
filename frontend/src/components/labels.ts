import type { PickOutcome } from '../api/types';
import type { TeamName } from './teamNameLookup';

export const STAGE_LABELS: Readonly<Record<string, string>> = {
  group: '小组赛',
  round_of_32: '32 强',
  round_of_16: '16 强',
  quarter: '1/4 决赛',
  semi: '半决赛',
  third_place: '季军赛',
  final: '决赛',
};

export const STAGE_ORDER: readonly string[] = ['group', 'round_of_32', 'round_of_16', 'quarter', 'semi', 'third_place', 'final'];

export const PICK_LABELS: Readonly<Record<PickOutcome, string>> = {
  HOME_WIN: '主胜',
  DRAW: '平',
  AWAY_WIN: '客胜',
};

/** A stage key outside the table shows as itself. */
export function stageLabel(stage: string): string {
  return STAGE_LABELS[stage] ?? stage;
}

export function groupLabel(group: string): string {
  return `${group} 组`;
}

/** The card label: the group when there is one, else the stage. */
export function matchLabel(match: { group: string; stage: string }): string {
  return match.group ? groupLabel(match.group) : stageLabel(match.stage);
}

export const PICK_OUTCOMES: readonly PickOutcome[] = ['HOME_WIN', 'DRAW', 'AWAY_WIN'];

/** An outcome named by the teams: "{home}胜", the draw's own word, "{away}胜". */
export function outcomeByTeams(match: { home: string; away: string }, outcome: PickOutcome, teamName: TeamName, drawWord = '平局'): string {
  if (outcome === 'HOME_WIN') return `${teamName(match.home)}胜`;
  return outcome === 'DRAW' ? drawWord : `${teamName(match.away)}胜`;
}
