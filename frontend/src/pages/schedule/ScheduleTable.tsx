import { useRef } from 'react';
import type { Match } from '../../api/types';
import { PendingSpace } from '../../components/PendingSpace';
import type { TeamName } from '../../components/teamNameLookup';
import { useRenderedCount } from '../../hooks/useRenderedCount';
import { ScheduleRow } from './ScheduleRow';

interface Props {
  matches: readonly Match[];
  teamName: TeamName;
  spoilerFree: boolean;
  /** Changes with the filter: the rows are built again from a first screenful. */
  listKey: string;
}

/** The shown matches under a header that stays in view; the rows after the first screenful follow frame by frame. */
export function ScheduleTable({ matches, teamName, spoilerFree, listKey }: Props) {
  const rendered = useRenderedCount(matches.length, listKey);
  const rows = useRef<HTMLTableSectionElement>(null);
  return (
    <div className="schedule-scroll">
      <table className="schedule-table" aria-busy={rendered < matches.length || undefined}>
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
        <tbody ref={rows}>
          {matches.slice(0, rendered).map((match) => (
            <ScheduleRow key={match.id} match={match} teamName={teamName} spoilerFree={spoilerFree} />
          ))}
        </tbody>
      </table>
      <PendingSpace list={rows} rendered={rendered} total={matches.length} />
    </div>
  );
}
