import { useCallback, useState } from 'react';
import { scheduleApi, scoreApi } from '../../api/commands';
import type { Match } from '../../api/types';
import { CentredSpinner } from '../../components/CentredSpinner';
import { PageRefreshIndicator } from '../../components/RefreshIndicator';
import { teamNameLookup } from '../../components/teamNameLookup';
import { autoRefresh, REFRESH_INTERVAL_MS } from '../../hooks/autoRefresh';
import { useLastAnswer } from '../../hooks/useLastAnswer';
import { ScoreCards } from './ScoreCards';
import { matchesOfTab, SCORE_TABS, type ScoreTab } from './scoreTabs';
import './scores.css';

const NONE: Match[] = [];

export default function ScoresPage() {
  const { teamName } = teamNameLookup();
  const { data: matches, answeredBefore, read } = useLastAnswer(scheduleApi.getSchedule, NONE);
  const [loading, setLoading] = useState(!answeredBefore);
  const [tab, setTab] = useState<ScoreTab>('all');

  // The stored matches show first; the live feed then refreshes them (a refresh that may take
  // long, or fail without consequence) and they are read again.
  const load = useCallback(async () => {
    try {
      await read();
      await scoreApi.refreshScores().catch(() => {});
      await read();
    } finally {
      setLoading(false);
    }
  }, [read]);
  const refresh = autoRefresh(load, REFRESH_INTERVAL_MS, 'schedule-ready');
  const shown = matchesOfTab(matches, tab);

  return (
    <div className="scores-page">
      <div className="scores-tabs">
        {SCORE_TABS.map(({ tab: key, label }) => (
          <button
            type="button"
            key={key}
            className={`scores-tab${tab === key ? ' scores-tab-chosen' : ''}`}
            onClick={() => setTab(key)}
          >
            {key === 'LIVE' && <span className="live-dot" />}
            {`${label} ${matchesOfTab(matches, key).length}`}
          </button>
        ))}
        <span className="scores-tabs-spacer" />
        <PageRefreshIndicator refresh={refresh} />
      </div>
      <div className="scores-body">
        {loading && matches.length === 0 ? (
          <CentredSpinner />
        ) : shown.length > 0 ? (
          <ScoreCards matches={shown} teamName={teamName} listKey={tab} />
        ) : (
          <div className="scores-empty muted">该状态下暂无比赛</div>
        )}
      </div>
      <div className="scores-footer muted">数据可能有延迟，仅供参考 · 纯资讯，与 FIFA 无关</div>
    </div>
  );
}
