import type { GroupStanding } from '../../api/types';
import { StandingsTable } from '../../components/StandingsTable';
import type { TeamName } from '../../components/teamNameLookup';

export function GroupSituationCard({ standing, teamName }: { standing: GroupStanding | null; teamName: TeamName }) {
  return (
    <section className="overview-panel">
      <div className="overview-panel-head">
        <span className="overview-heading">{standing ? `${standing.group} 组形势` : '小组形势'}</span>
        <span className="overview-legend muted">绿=出线区 · 金=最佳第三</span>
      </div>
      {standing ? (
        <StandingsTable rows={standing.rows} teamName={teamName} />
      ) : (
        <div className="overview-empty muted">积分数据待小组赛开始</div>
      )}
    </section>
  );
}
