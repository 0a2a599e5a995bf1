import type { Standing } from '../api/types';
import { FLAG_SIZES, FlagIcon } from './FlagIcon';
import { goalDifference, placeMark } from './standingMarks';
import type { TeamName } from './teamNameLookup';
import './standings.css';

interface Props {
  rows: readonly Standing[];
  teamName: TeamName;
  /** With the wins, draws and losses; without them the short form of the overview. */
  detailed?: boolean;
}

/** A group's table in the order given; the marks follow the row's place only. */
export function StandingsTable({ rows, teamName, detailed = false }: Props) {
  return (
    <table className="group-table">
      <thead>
        <tr>
          <th>#</th>
          <th>球队</th>
          <th className="group-table-number">赛</th>
          {detailed && (
            <>
              <th className="group-table-number">胜</th>
              <th className="group-table-number">平</th>
              <th className="group-table-number">负</th>
            </>
          )}
          <th className="group-table-number">净</th>
          <th className="group-table-number group-table-points">分</th>
        </tr>
      </thead>
      <tbody>
        {rows.map((row, index) => {
          const place = index + 1;
          const { mark, color } = placeMark(place);
          const gd = goalDifference(row.gd);
          return (
            <tr key={row.teamCode} className={mark}>
              <td className="font-score group-table-place" style={{ color }}>
                {place}
              </td>
              <td>
                <span className="group-table-team">
                  <FlagIcon code={row.teamCode} size={FLAG_SIZES.table} />
                  <span className="ellipsis">{teamName(row.teamCode)}</span>
                </span>
              </td>
              <td className="muted">{row.played}</td>
              {detailed && (
                <>
                  <td>{row.win}</td>
                  <td>{row.draw}</td>
                  <td>{row.loss}</td>
                </>
              )}
              <td className="group-table-gd" style={{ color: gd.color }}>
                {gd.text}
              </td>
              <td className="font-score group-table-points">{row.points}</td>
            </tr>
          );
        })}
      </tbody>
    </table>
  );
}
