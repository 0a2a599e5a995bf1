import type { PickOutcome } from '../api/types';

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

/** A pick button's label: the winner's name followed by "胜", or "平局". */
export function pickLabelFor(pick: PickOutcome, homeName: string, awayName: string): string {
  if (pick === 'HOME_WIN') return `${homeName}胜`;
  if (pick === 'AWAY_WIN') return `${awayName}胜`;
  return '平局';
}
