import type { Match } from '../../api/types';
import type { TeamName } from '../../components/teamNameLookup';
import { useGrowingList } from '../../components/useGrowingList';
import { ScheduleRow } from './ScheduleRow';

interface Props {
  matches: readonly Match[];
  teamName: TeamName;
  spoilerFree: boolean;
  /** Changes with the filter: the rows are built again from a first batch. */
  listKey: string;
}

/** The shown matches under a header that stays in view; the rows after the first batch follow frame by frame. */
export function ScheduleTable({ matches, teamName, spoilerFree, listKey }: Props) {
  const { drawn, busy, attach, pending } = useGrowingList<Match, HTMLTableSectionElement>(matches, listKey);
  return (
    <div className="schedule-scroll">
      <table className="schedule-table" aria-busy={busy}>
        <colgroup>
          <col className="schedule-col-time" />
          <col className="schedule-col-stage" />
          <col />
          <col className="schedule-col-score" />
          <col />
          <col className="schedule-col-venue" />
        </colgroup>
        <thead>
          <tr>
            <th>北京时间</th>
            <th>阶段</th>
            <th className="schedule-head-home">主队</th>
            <th className="schedule-head-score">比分</th>
            <th>客队</th>
            <th>场馆</th>
          </tr>
        </thead>
        <tbody ref={attach}>
          {drawn.map((match) => (
            <ScheduleRow key={match.id} match={match} teamName={teamName} spoilerFree={spoilerFree} />
          ))}
        </tbody>
      </table>
      {pending}
    </div>
  );
}
