import { CalendarOutlined, FireOutlined, HomeOutlined } from '@ant-design/icons';
import type { ReactNode } from 'react';

export type NavMark = 'liveBadge';

export interface NavEntry {
  group: string;
  label: string;
  route: string;
  icon: ReactNode;
  mark?: NavMark;
}

/** The sidebar's entries, in order; each group's caption shows above its entries. */
export const NAV_ENTRIES: readonly NavEntry[] = [
  { group: '赛事', label: '今日概览', route: '/overview', icon: <HomeOutlined /> },
  { group: '赛事', label: '赛程', route: '/schedule', icon: <CalendarOutlined /> },
  { group: '赛事', label: '比分', route: '/scores', icon: <FireOutlined />, mark: 'liveBadge' },
];
