import { memo } from 'react';
import type { Match } from '../../api/types';
import { FLAG_SIZES, FlagIcon } from '../../components/FlagIcon';
import { kickoffParts } from '../../components/kickoff';
import { groupLabel, stageLabel } from '../../components/labels';
import { sameMatchProps } from '../../components/sameMatch';
import { hasBothScores } from '../../components/scoreText';
import type { TeamName } from '../../components/teamNameLookup';
import { useHoverTooltip } from '../../components/useHoverTooltip';

interface Props {
  match: Match;
  teamName: TeamName;
  spoilerFree: boolean;
}

function StageTag({ match }: { match: Match }) {
  return match.group ? (
    <span className="stage-tag stage-tag-group">{groupLabel(match.group)}</span>
  ) : (
    <span className="stage-tag stage-tag-knockout">{stageLabel(match.stage)}</span>
  );
}

function ScoreCell({ match, spoilerFree, time }: Props & { time: string }) {
  const live = match.status === 'LIVE';
  const finished = match.status === 'FINISHED';
  if (!spoilerFree && hasBothScores(match)) {
    return (
      <div className="schedule-score">
        <div className={`font-score tabular schedule-score-value${live ? ' tone-green' : ''}`}>
          {`${match.homeScore} - ${match.awayScore}`}
        </div>
        {live ? (
          <div className="schedule-score-state tone-red">LIVE</div>
        ) : (
          <div className="schedule-score-state tone-gold">完场</div>
        )}
      </div>
    );
  }
  const placeholder = spoilerFree && finished ? '··' : time || 'VS';
  return <div className="schedule-score schedule-score-placeholder muted">{placeholder}</div>;
}

function ScheduleRowView({ match, teamName, spoilerFree }: Props) {
  const { date, time } = kickoffParts(match.beijingKickoff);
  const live = match.status === 'LIVE';
  const venueTooltip = useHoverTooltip(match.venue || undefined);
  return (
    <tr className="schedule-row">
      <td>
        {live ? (
          <span className="schedule-live tone-red">
            <span className="live-dot" />
            进行中
          </span>
        ) : (
          <span className="font-score tabular schedule-time">{time || '--:--'}</span>
        )}
        <div className="schedule-date muted">{date}</div>
      </td>
      <td>
        <StageTag match={match} />
      </td>
      <td>
        <span className="schedule-team schedule-team-home">
          <span className="ellipsis schedule-team-name">{teamName(match.home)}</span>
          <FlagIcon code={match.home} size={FLAG_SIZES.table} />
        </span>
      </td>
      <td>
        <ScoreCell match={match} teamName={teamName} spoilerFree={spoilerFree} time={time} />
      </td>
      <td>
        <span className="schedule-team">
          <FlagIcon code={match.away} size={FLAG_SIZES.table} />
          <span className="ellipsis schedule-team-name">{teamName(match.away)}</span>
        </span>
      </td>
      <td>
        <div className="schedule-venue muted ellipsis" {...venueTooltip.host}>
          {match.venue}
          {venueTooltip.tooltip}
        </div>
      </td>
    </tr>
  );
}

/** A row redraws only when what it shows changed, not on every reload of the list. */
export const ScheduleRow = memo(ScheduleRowView, sameMatchProps);
