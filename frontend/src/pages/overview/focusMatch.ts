import type { Match } from '../../api/types';
import { hasBothScores } from '../../components/scoreText';
import type { TeamName } from '../../components/teamNameLookup';

const plays = (match: Match, code: string) => match.home.toUpperCase() === code || match.away.toUpperCase() === code;

/** The followed team's most relevant match: live, else the next scheduled, else the latest finished. */
export function focusMatchForTeam(matches: readonly Match[], code: string): Match | null {
  const own = matches.filter((match) => plays(match, code));
  const live = own.find((match) => match.status === 'LIVE');
  if (live) return live;
  let next: Match | null = null;
  let latest: Match | null = null;
  for (const match of own) {
    if (match.status === 'SCHEDULED' && (!next || match.utcKickoff < next.utcKickoff)) next = match;
    if (match.status === 'FINISHED' && (!latest || match.utcKickoff > latest.utcKickoff)) latest = match;
  }
  return next ?? latest;
}

/** One line about the focus match, seen from the followed team: state, score, opponent. */
export function describeFocusMatch(match: Match, code: string, teamName: TeamName, spoilerFree: boolean): string {
  const opponent = teamName(match.home.toUpperCase() === code ? match.away : match.home);
  const score = spoilerFree || !hasBothScores(match) ? '' : ` ${match.homeScore}-${match.awayScore}`;
  if (match.status === 'LIVE') return `进行中${score} vs ${opponent}`;
  if (match.status === 'FINISHED') return `完场${score} vs ${opponent}`;
  const blank = match.beijingKickoff.indexOf(' ');
  const time = blank < 0 ? match.beijingKickoff : match.beijingKickoff.slice(blank + 1);
  return `${time} vs ${opponent}`;
}
