import { standingsApi } from '../../api/commands';
import type { GroupStanding } from '../../api/types';
import { CentredSpinner } from '../../components/CentredSpinner';
import { PageRefreshIndicator } from '../../components/RefreshIndicator';
import { teamNameLookup } from '../../components/teamNameLookup';
import { useRefreshedData } from '../../hooks/useRefreshedData';
import { useGrowingList, type Batches } from '../../components/useGrowingList';
import { groupAnchor, GroupTable } from './GroupTable';
import './standings.css';

function jumpTo(group: string) {
  document.getElementById(groupAnchor(group))?.scrollIntoView({ behavior: 'smooth', block: 'start' });
}

const NONE: GroupStanding[] = [];
// Two rows of the grid at once, two more each frame: a window shows about three.
const GROUP_BATCHES: Batches = { first: 4, further: 4 };

export default function StandingsPage() {
  const { teamName } = teamNameLookup();
  const { data: standings, loading, refresh } = useRefreshedData(standingsApi.getStandings, NONE);
  const { drawn, busy, attach, pending } = useGrowingList(standings, 'groups', GROUP_BATCHES);

  return (
    <div className="standings-page">
      <div className="standings-bar">
        <span className="standings-jump-label muted">跳转小组：</span>
        {standings.map(({ group }) => (
          <button type="button" key={group} className="standings-jump font-score" onClick={() => jumpTo(group)}>
            {group}
          </button>
        ))}
        <span className="standings-bar-spacer" />
        <span className="standings-legend muted">
          <span className="standings-legend-swatch" style={{ background: 'var(--wc-green)' }} />
          小组前二出线
          <span className="standings-legend-swatch" style={{ background: 'var(--wc-gold)' }} />
          最佳第三
        </span>
        <PageRefreshIndicator refresh={refresh} />
      </div>
      {loading ? (
        <CentredSpinner />
      ) : standings.length === 0 ? (
        <div className="standings-empty muted">暂无积分数据（小组赛开始后自动统计）</div>
      ) : (
        <>
          <div ref={attach} className="standings-grid" aria-busy={busy}>
            {drawn.map((standing) => (
              <GroupTable key={standing.group} standing={standing} teamName={teamName} />
            ))}
          </div>
          {pending}
        </>
      )}
      <div className="standings-footnote muted">积分规则：胜 3 平 1 负 0；同分依次比净胜球、进球数。最佳第三精确排名以官方为准。</div>
    </div>
  );
}
