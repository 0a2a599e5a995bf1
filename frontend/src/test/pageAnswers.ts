import type { AiConfigStatus, BracketRound, GroupStanding, Overview, PredictionStats, Team } from '../api/types';
import { aMatch } from './matches';

const TEAMS: Team[] = [
  { code: 'BRA', nameZh: '巴西', nameEn: 'Brazil', group: 'C' },
  { code: 'MAR', nameZh: '摩洛哥', nameEn: 'Morocco', group: 'C' },
  { code: 'FRA', nameZh: '法国', nameEn: 'France', group: 'C' },
];
const finished = aMatch({ id: 1, home: 'BRA', away: 'MAR', status: 'FINISHED', homeScore: 2, awayScore: 1 });
const upcoming = aMatch({ id: 2, home: 'FRA', away: 'MAR', utcKickoff: '2099-06-16T19:00:00Z' });
const OVERVIEW: Overview = { live: [], today: [finished], nextMatch: upcoming };
const row = { played: 1, win: 1, draw: 0, loss: 0, gf: 2, ga: 1, gd: 1, points: 3 };
const STANDINGS: GroupStanding[] = [{ group: 'C', rows: [{ teamCode: 'BRA', ...row }] }];
const BRACKET: BracketRound[] = [{ stage: 'final', stageLabel: '决赛', matches: [aMatch({ stage: 'final', group: '', home: 'FRA' })] }];
const STATS: PredictionStats = { revealed: 0, hits: 0, hitRate: 0, currentStreak: 0, bestStreak: 0, pending: 1 };

const AI_CONFIGURED: AiConfigStatus = { configured: true, provider: 'openai_compatible', baseUrl: null, model: 'deepseek-chat' };

/**
 * The back end's answers to what the pages ask for at their start: three teams, one finished
 * match and one to come, a group table, a final, a followed team, a pick and a configured AI.
 */
export const PAGE_ANSWERS: Record<string, (args: Record<string, unknown>) => unknown> = {
  get_teams: () => TEAMS,
  get_schedule: () => [finished, upcoming],
  refresh_scores: () => 0,
  get_overview: () => OVERVIEW,
  get_standings: () => STANDINGS,
  get_bracket: () => BRACKET,
  get_favorites: () => ['fra'],
  get_ai_config: () => AI_CONFIGURED,
  get_predictions: () => [{ matchId: 2, pick: 'HOME_WIN' }],
  get_prediction_stats: () => STATS,
  get_match_analysis: () => ({
    matchId: 2, home: 'FRA', away: 'MAR', homeElo: 1800, awayElo: 1500, homeWinProb: 60, drawProb: 25, awayWinProb: 15,
    homeForm: '', awayForm: '', comparisons: [], note: '法摩之战的说明',
  }),
};
