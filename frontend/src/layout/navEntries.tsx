import {
  ApartmentOutlined,
  CalendarOutlined,
  FireOutlined,
  FlagOutlined,
  HomeOutlined,
  InfoCircleOutlined,
  RobotOutlined,
  SettingOutlined,
  TableOutlined,
  TrophyOutlined,
} from '@ant-design/icons';
import type { ReactNode } from 'react';

/** The live-match badge, or a small tag in a colour. */
export type NavMark = 'liveBadge' | { tag: string; colour: string };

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
  { group: '赛事', label: '积分榜', route: '/standings', icon: <TableOutlined /> },
  { group: '赛事', label: '淘汰赛', route: '/bracket', icon: <ApartmentOutlined /> },
  { group: '赛事', label: 'AI 分析', route: '/analysis', icon: <RobotOutlined />, mark: { tag: 'AI', colour: 'var(--wc-gold)' } },
  { group: '赛事', label: '我的预测', route: '/predict', icon: <TrophyOutlined />, mark: { tag: '娱乐', colour: 'var(--wc-green)' } },
  { group: '赛事', label: '球队', route: '/teams', icon: <FlagOutlined /> },
  { group: '系统', label: '设置', route: '/settings', icon: <SettingOutlined /> },
  { group: '系统', label: '关于', route: '/about', icon: <InfoCircleOutlined /> },
];
