import { RightOutlined } from '@ant-design/icons';
import type { Match } from '../api/types';
import { useSpoilerStore } from '../stores/spoilerStore';
import { clickable } from './clickable';
import { kickoffParts } from './kickoff';
import { matchLabel } from './labels';
import { hasBothScores } from './scoreText';
import { SparkleIcon } from './SparkleIcon';
import type { TeamName } from './teamNameLookup';
import { TeamScoreRow } from './TeamScoreRow';
import { useHoverTooltip } from './useHoverTooltip';
import './match.css';

interface Props {
  match: Match;
  teamName: TeamName;
  onClick?: () => void;
}

function StateWord({ live, finished }: { live: boolean; finished: boolean }) {
  if (live) {
    return (
      <span className="match-card-state tone-red">
        <span className="match-card-dot" />
        LIVE
      </span>
    );
  }
  if (finished) return <span className="match-card-state tone-gold">完场</span>;
  return <span className="match-card-state tone-secondary">未开始</span>;
}

export function MatchCard({ match, teamName, onClick }: Props) {
  const spoilerFree = useSpoilerStore((state) => state.spoilerFree);
  const hover = useHoverTooltip(onClick ? '查看 AI 分析' : undefined);
  const live = match.status === 'LIVE';
  const finished = match.status === 'FINISHED';
  const { date, time } = kickoffParts(match.beijingKickoff);
  const place = match.venue || time || date;

  const decided = !spoilerFree && (live || finished) && hasBothScores(match) && match.homeScore !== match.awayScore;
  const homeWinning = decided && match.homeScore! > match.awayScore!;
  const awayWinning = decided && match.awayScore! > match.homeScore!;

  return (
    <div
      className={`match-card${live ? ' match-card-live' : ''}${onClick ? ' match-card-clickable' : ''}`}
      {...(onClick ? { ...clickable(onClick), ...hover.host } : {})}
    >
      <div className="match-card-top">
        <span className="muted ellipsis">{`${matchLabel(match)} · ${place}`}</span>
        <StateWord live={live} finished={finished} />
      </div>
      <TeamScoreRow
        code={match.home}
        name={teamName(match.home)}
        score={match.homeScore}
        dimmed={finished && awayWinning}
        masked={spoilerFree}
        winning={homeWinning}
      />
      <TeamScoreRow
        code={match.away}
        name={teamName(match.away)}
        score={match.awayScore}
        dimmed={finished && homeWinning}
        masked={spoilerFree}
        winning={awayWinning}
      />
      {onClick && (
        <div className="match-card-footer muted">
          <SparkleIcon className="tone-gold" />
          {' AI 分析'}
          <RightOutlined />
        </div>
      )}
      {hover.tooltip}
    </div>
  );
}
