import type { GroupStanding } from '../../api/types';
import { FLAG_SIZES, FlagIcon } from '../../components/FlagIcon';
import type { TeamName } from '../../components/teamNameLookup';

const PLACE_STYLES: Record<number, { mark: string; color: string }> = {
  1: { mark: 'qual-1', color: 'var(--wc-green)' },
  2: { mark: 'qual-2', color: 'var(--wc-gold)' },
};

function goalDifference(gd: number): { text: string; color: string } {
  if (gd > 0) return { text: `+${gd}`, color: 'var(--wc-green)' };
  if (gd < 0) return { text: String(gd), color: 'var(--wc-red)' };
  return { text: String(gd), color: 'var(--text-muted)' };
}

export function GroupSituationCard({ standing, teamName }: { standing: GroupStanding | null; teamName: TeamName }) {
  return (
    <section className="overview-panel">
      <div className="overview-panel-head">
        <span className="overview-heading">{standing ? `${standing.group} 组形势` : '小组形势'}</span>
        <span className="overview-legend muted">绿=出线区 · 金=最佳第三</span>
      </div>
      {standing ? (
        <table className="group-table">
          <thead>
            <tr>
              <th>#</th>
              <th>球队</th>
              <th className="group-table-number">赛</th>
              <th className="group-table-number">净</th>
              <th className="group-table-number group-table-points">分</th>
            </tr>
          </thead>
          <tbody>
            {standing.rows.map((row, index) => {
              const place = index + 1;
              const style = PLACE_STYLES[place];
              const gd = goalDifference(row.gd);
              return (
                <tr key={row.teamCode} className={style?.mark}>
                  <td className="font-score group-table-place" style={{ color: style?.color ?? 'var(--text-secondary)' }}>
                    {place}
                  </td>
                  <td>
                    <span className="group-table-team">
                      <FlagIcon code={row.teamCode} size={FLAG_SIZES.table} />
                      <span className="ellipsis">{teamName(row.teamCode)}</span>
                    </span>
                  </td>
                  <td className="muted">{row.played}</td>
                  <td style={{ color: gd.color }}>{gd.text}</td>
                  <td className="font-score group-table-points">{row.points}</td>
                </tr>
              );
            })}
          </tbody>
        </table>
      ) : (
        <div className="overview-empty muted">积分数据待小组赛开始</div>
      )}
    </section>
  );
}
