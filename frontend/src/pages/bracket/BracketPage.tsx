import { CrownOutlined, TrophyOutlined } from '@ant-design/icons';
import { bracketApi } from '../../api/commands';
import type { BracketRound } from '../../api/types';
import { CentredSpinner } from '../../components/CentredSpinner';
import { PageRefreshIndicator } from '../../components/RefreshIndicator';
import { teamNameLookup } from '../../components/teamNameLookup';
import { useRefreshedData } from '../../hooks/useRefreshedData';
import { useSpoilerStore } from '../../stores/spoilerStore';
import { BracketMatchCard } from './BracketMatchCard';
import './bracket.css';

const NONE: BracketRound[] = [];

export default function BracketPage() {
  const { teamName } = teamNameLookup();
  const spoilerFree = useSpoilerStore((state) => state.spoilerFree);
  const { data: rounds, loading, refresh } = useRefreshedData(bracketApi.getBracket, NONE);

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
        <div className="bracket-body">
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
        </div>
      )}
    </div>
  );
}
