import { SafetyOutlined } from '@ant-design/icons';
import { Tooltip } from 'antd';
import { Fragment, useCallback, useState } from 'react';
import { useLocation, useNavigate } from 'react-router';
import { scoreApi } from '../api/commands';
import { autoRefresh } from '../hooks/autoRefresh';
import { useLoadedOnce } from '../hooks/useLoadedOnce';
import { appVersion } from '../ipc';
import { useThemeStore } from '../stores/themeStore';
import { NAV_ENTRIES, type NavEntry } from './navEntries';
import './layout.css';

const LIVE_COUNT_PERIOD_MS = 30_000;

function LiveBadge({ count }: { count: number }) {
  if (count <= 0) return null;
  return (
    <span className="live-badge">
      <span className="live-dot" />
      {count}
    </span>
  );
}

function NavTag({ text, colour }: { text: string; colour: string }) {
  return (
    <span className="nav-tag" style={{ color: colour, background: `color-mix(in srgb, ${colour} 15%, transparent)` }}>
      {text}
    </span>
  );
}

function useLiveCount(): number {
  const [count, setCount] = useState(0);
  const load = useCallback(async () => {
    try {
      setCount((await scoreApi.getOverview()).live.length);
    } catch {
      // keep the last count
    }
  }, []);
  autoRefresh(load, LIVE_COUNT_PERIOD_MS);
  return count;
}

function SidebarEntry({ entry, collapsed, liveCount }: { entry: NavEntry; collapsed: boolean; liveCount: number }) {
  const navigate = useNavigate();
  const { pathname } = useLocation();
  const active = pathname === entry.route;
  const button = (
    <button
      type="button"
      className={`nav-entry${active ? ' nav-entry-active' : ''}${collapsed ? ' nav-entry-collapsed' : ''}`}
      onClick={() => navigate(entry.route)}
      aria-label={entry.label}
    >
      <span className="nav-entry-icon">{entry.icon}</span>
      {!collapsed && (
        <>
          <span className="nav-entry-label">{entry.label}</span>
          {entry.mark === 'liveBadge' && <LiveBadge count={liveCount} />}
          {typeof entry.mark === 'object' && <NavTag text={entry.mark.tag} colour={entry.mark.colour} />}
        </>
      )}
    </button>
  );
  return collapsed ? (
    <Tooltip title={entry.label} placement="right">
      {button}
    </Tooltip>
  ) : (
    button
  );
}

export function Sidebar() {
  const collapsed = useThemeStore((state) => state.sidebarCollapsed);
  const liveCount = useLiveCount();
  const version = useLoadedOnce<string | null>(appVersion, null);

  return (
    <aside className={`sidebar${collapsed ? ' sidebar-collapsed' : ''}`}>
      <div className="sidebar-top">
        <img className="sidebar-logo" src="/logo.svg" alt="踢讯 Kickdesk" draggable={false} />
        {!collapsed && (
          <div className="sidebar-name">
            <div className="font-score sidebar-title">
              踢讯 <span className="tone-green">Kickdesk</span>
            </div>
            <div className="sidebar-subtitle muted">2026 世界杯 · 桌面版</div>
          </div>
        )}
      </div>
      <nav className="sidebar-nav">
        {NAV_ENTRIES.map((entry, index) => (
          <Fragment key={entry.route}>
            {!collapsed && entry.group !== NAV_ENTRIES[index - 1]?.group && (
              <div className="nav-caption muted">{entry.group}</div>
            )}
            <SidebarEntry entry={entry} collapsed={collapsed} liveCount={liveCount} />
          </Fragment>
        ))}
      </nav>
      <div className="sidebar-footer">
        {collapsed ? (
          <Tooltip title="纯资讯 · 无投注 · 独立第三方，与 FIFA 无关" placement="right">
            <SafetyOutlined className="sidebar-shield" />
          </Tooltip>
        ) : (
          <>
            <div className="sidebar-footer-line">
              <SafetyOutlined className="sidebar-shield" /> 纯资讯 · 无投注
            </div>
            <div className="sidebar-footer-note muted">
              独立第三方工具，与 FIFA 及官方转播机构无关。{version ? `v${version}` : ''}
            </div>
          </>
        )}
      </div>
    </aside>
  );
}
