export const PAGE_TITLES: Readonly<Record<string, string>> = {
  '/': '首页',
  '/overview': '今日概览',
  '/scores': '比分',
  '/schedule': '赛程',
  '/standings': '积分榜',
  '/bracket': '淘汰赛',
  '/analysis': 'AI 分析',
  '/predict': '我的预测',
  '/teams': '球队',
  '/settings': '设置',
  '/about': '关于',
};

export function pageTitle(path: string): string {
  return PAGE_TITLES[path] ?? '踢讯';
}
