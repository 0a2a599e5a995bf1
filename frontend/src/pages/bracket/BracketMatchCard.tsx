import type { Match } from '../../api/types';
import type { TeamName } from '../../components/teamNameLookup';
import { bracketWinners } from './bracketSides';
import { BracketTeamRow } from './BracketTeamRow';

interface Props {
  match: Match;
  teamName: TeamName;
  spoilerFree: boolean;
  final: boolean;
}

export function BracketMatchCard({ match, teamName, spoilerFree, final }: Props) {
  const winners = bracketWinners(match, spoilerFree);
  return (
    <div className={`bracket-card${final ? ' bracket-card-final' : ''}`}>
      <BracketTeamRow
        code={match.home}
        name={teamName(match.home)}
        score={match.homeScore}
        winning={winners.home}
        masked={spoilerFree}
      />
      <BracketTeamRow
        code={match.away}
        name={teamName(match.away)}
        score={match.awayScore}
        winning={winners.away}
        masked={spoilerFree}
      />
      {final && match.venue && <div className="bracket-venue">{match.venue}</div>}
    </div>
  );
}
