import type { GroupStanding } from '../../api/types';
import { groupLabel } from '../../components/labels';
import { StandingsTable } from '../../components/StandingsTable';
import type { TeamName } from '../../components/teamNameLookup';

/** The element id a jump button scrolls to. */
export const groupAnchor = (group: string) => `group-${group}`;

export function GroupTable({ standing, teamName }: { standing: GroupStanding; teamName: TeamName }) {
  return (
    <section className="group-card" id={groupAnchor(standing.group)}>
      <div className="group-card-head">
        <span className="group-card-letter font-score">{standing.group}</span>
        <span className="font-score group-card-title">{groupLabel(standing.group)}</span>
      </div>
      <div className="group-card-scroll">
        <StandingsTable rows={standing.rows} teamName={teamName} detailed />
      </div>
    </section>
  );
}
