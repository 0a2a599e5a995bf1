import { CrownOutlined, TrophyOutlined } from '@ant-design/icons';
import { useCallback, useState } from 'react';
import { bracketApi } from '../../api/commands';
import type { BracketRound } from '../../api/types';
import { CentredSpinner } from '../../components/CentredSpinner';
import { PageRefreshIndicator } from '../../components/RefreshIndicator';
import { teamNameLookup } from '../../components/teamNameLookup';
import { autoRefresh, REFRESH_INTERVAL_MS } from '../../hooks/autoRefresh';
import { useSpoilerStore } from '../../stores/spoilerStore';
import { BracketMatchCard } from './BracketMatchCard';
import './bracket.css';

export default function BracketPage() {
  const { teamName } = teamNameLookup();
  const spoilerFree = useSpoilerStore((state) => state.spoilerFree);
  const [rounds, setRounds] = useState<BracketRound[]>([]);
  const [loading, setLoading] = useState(true);

  const load = useCallback(async () => {
    try {
      setRounds(await bracketApi.getBracket());
    } catch {
      // keep the last bracket
    } finally {
      setLoading(false);
    }
  }, []);
  const refresh = autoRefresh(load, REFRESH_INTERVAL_MS, 'schedule-ready');

  return (
    <div className="bracket-page">
      <div className="bracket-heading">
        <TrophyOutlined style={{ color: 'var(--wc-gold)', fontSize: 18 }} />
        <span className="bracket-title font-score">淘汰赛对阵图</span>
        <span className="bracket-subtitle muted">· 小组赛结束后自动填入晋级球队</span>
        <span className="bracket-heading-spacer" />
        <PageRefreshIndicator refresh={refresh} />
      </div>
      {loading ? (
        <CentredSpinner />
      ) : rounds.length === 0 ? (
        <div className="bracket-empty muted">淘汰赛尚未开始（小组赛结束后自动生成对阵）</div>
      ) : (
        <div className="bracket-columns">
          {rounds.map((round) => {
            const final = round.stage === 'final';
            return (
              <section className="bracket-column" key={round.stage}>
                <div className={`bracket-stage${final ? ' bracket-stage-final' : ' muted'}`}>
                  {final && <CrownOutlined />}
                  {round.stageLabel}
                </div>
                <div className="bracket-matches">
                  {round.matches.map((match) => (
                    <BracketMatchCard key={match.id} match={match} teamName={teamName} spoilerFree={spoilerFree} final={final} />
                  ))}
                </div>
              </section>
            );
          })}
        </div>
      )}
    </div>
  );
}
