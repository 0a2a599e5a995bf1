import { ReloadOutlined } from '@ant-design/icons';
import { Tooltip } from 'antd';
import dayjs from 'dayjs';
import type { AutoRefresh } from '../hooks/autoRefresh';
import './match.css';

interface Props {
  lastRefreshedAt: number;
  refreshing: boolean;
  onRefresh: () => void;
  hint?: string;
}

export function RefreshIndicator({ lastRefreshedAt, refreshing, onRefresh, hint }: Props) {
  const tooltip = hint ? `${hint} · 点击立即刷新` : '点击立即刷新';
  let text: string;
  if (refreshing) text = '刷新中…';
  else if (lastRefreshedAt > 0) text = `上次更新 ${dayjs(lastRefreshedAt).format('HH:mm:ss')}`;
  else text = hint ?? '自动刷新';
  return (
    <Tooltip title={tooltip}>
      <button type="button" className="refresh-indicator" disabled={refreshing} onClick={onRefresh}>
        <ReloadOutlined spin={refreshing} style={{ fontSize: 14 }} />
        <span>{text}</span>
      </button>
    </Tooltip>
  );
}

/** The indicator of a page that reloads itself every 30 s. */
export function PageRefreshIndicator({ refresh }: { refresh: AutoRefresh }) {
  return (
    <RefreshIndicator
      lastRefreshedAt={refresh.lastRefreshedAt}
      refreshing={refresh.refreshing}
      onRefresh={refresh.refreshNow}
      hint="30 秒自动刷新"
    />
  );
}
