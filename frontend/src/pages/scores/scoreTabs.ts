import type { Match, MatchStatus } from '../../api/types';

export type ScoreTab = 'all' | Exclude<MatchStatus, 'POSTPONED'>;

export const SCORE_TABS: readonly { tab: ScoreTab; label: string }[] = [
  { tab: 'all', label: '全部' },
  { tab: 'LIVE', label: '进行中' },
  { tab: 'FINISHED', label: '已结束' },
  { tab: 'SCHEDULED', label: '未开始' },
];

/** The matches under a tab; a postponed match shows only under "all". */
export function matchesOfTab(matches: readonly Match[], tab: ScoreTab): readonly Match[] {
  return tab === 'all' ? matches : matches.filter((match) => match.status === tab);
}
