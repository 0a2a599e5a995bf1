import { CalendarOutlined, PlusOutlined, RightOutlined, StarFilled } from '@ant-design/icons';
import { useCallback, useState } from 'react';
import { useNavigate } from 'react-router';
import { scheduleApi, scoreApi, standingsApi } from '../../api/commands';
import type { GroupStanding, Match, Overview } from '../../api/types';
import { CentredSpinner } from '../../components/CentredSpinner';
import { HeroMatchCard } from '../../components/HeroMatchCard';
import { kickoffInstant } from '../../components/kickoff';
import { MatchCard } from '../../components/MatchCard';
import { PageRefreshIndicator } from '../../components/RefreshIndicator';
import { teamNameLookup } from '../../components/teamNameLookup';
import { useOpenAnalysis } from '../../components/useOpenAnalysis';
import { autoRefresh, REFRESH_INTERVAL_MS } from '../../hooks/autoRefresh';
import { askKept, lastAnswer } from '../../hooks/lastAnswers';
import { useNow } from '../../hooks/useNow';
import { useSpoilerStore } from '../../stores/spoilerStore';
import { CountdownPanel } from './CountdownPanel';
import { FavoriteTeamsPanel } from './FavoriteTeamsPanel';
import { GroupSituationCard } from './GroupSituationCard';
import { groupShown } from './groupShown';
import './overview.css';

interface OverviewData {
  overview: Overview | null;
  matches: Match[];
  standings: GroupStanding[];
}

const CLOCK_MS = 1_000;
const NO_STANDINGS: GroupStanding[] = [];

// What the page shows in its first frame: the answers its loads last gave, here or elsewhere.
function lastData(): OverviewData {
  return {
    overview: lastAnswer(scoreApi.getOverview) ?? null,
    matches: lastAnswer(scheduleApi.getSchedule) ?? [],
    standings: lastAnswer(standingsApi.getStandings) ?? NO_STANDINGS,
  };
}

export function OverviewPage() {
  const navigate = useNavigate();
  const openAnalysis = useOpenAnalysis();
  const spoilerFree = useSpoilerStore((state) => state.spoilerFree);
  const { teamName } = teamNameLookup();
  const now = useNow(CLOCK_MS);
  const [data, setData] = useState<OverviewData>(lastData);
  const [loading, setLoading] = useState(true);

  const load = useCallback(async () => {
    try {
      const [overview, matches, standings] = await Promise.all([
        askKept(scoreApi.getOverview),
        askKept(scheduleApi.getSchedule),
        askKept(standingsApi.getStandings).catch(() => NO_STANDINGS),
      ]);
      // A reload that brings nothing new keeps the data as it is, and redraws nothing.
      setData((shown) =>
        shown.overview === overview && shown.matches === matches && shown.standings === standings
          ? shown
          : { overview, matches, standings },
      );
    } catch {
      // keep the last good data
    } finally {
      setLoading(false);
    }
  }, []);
  const refresh = autoRefresh(load, REFRESH_INTERVAL_MS, 'schedule-ready');

  if (loading && !data.overview) return <CentredSpinner />;

  const live = data.overview?.live ?? [];
  const today = data.overview?.today ?? [];
  const next = data.overview?.nextMatch ?? null;
  const hero = live[0] ?? next;
  const countdownMs = next ? kickoffInstant(next.utcKickoff) - now : 0;

  return (
    <div className="overview-page">
      <div className="page-toolbar">
        <PageRefreshIndicator refresh={refresh} />
      </div>
      <div className="overview-row overview-row-hero">
        {hero ? (
          <HeroMatchCard
            match={hero}
            live={live.length > 0}
            teamName={teamName}
            spoilerFree={spoilerFree}
            onClick={() => openAnalysis(hero)}
          />
        ) : (
          <div className="overview-panel hero-empty muted">暂无进行中或即将开始的比赛</div>
        )}
        <CountdownPanel next={next} countdownMs={countdownMs} teamName={teamName} />
      </div>
      <section className="overview-section">
        <div className="overview-section-head">
          <span className="overview-heading">
            <CalendarOutlined />
            {' 今日赛程 · 北京时间'}
          </span>
          <button type="button" className="link-button" onClick={() => navigate('/schedule')}>
            {'查看全部赛程 '}
            <RightOutlined />
          </button>
        </div>
        {today.length > 0 ? (
          <div className="card-grid today-grid">
            {today.map((match) => (
              <MatchCard key={match.id} match={match} teamName={teamName} onClick={() => openAnalysis(match)} />
            ))}
          </div>
        ) : (
          <div className="overview-panel overview-empty muted">今日（北京时间）暂无赛事</div>
        )}
      </section>
      <div className="overview-row overview-row-bottom">
        <section className="overview-panel">
          <div className="overview-panel-head">
            <span className="overview-heading">
              <StarFilled className="tone-gold" />
              {' 我的关注球队'}
            </span>
          </div>
          <FavoriteTeamsPanel matches={data.matches} teamName={teamName} />
          <button type="button" className="add-favorite" onClick={() => navigate('/teams')}>
            <PlusOutlined />
            {' 添加关注'}
          </button>
        </section>
        <GroupSituationCard standing={groupShown(data.standings, next, today)} teamName={teamName} />
      </div>
    </div>
  );
}
