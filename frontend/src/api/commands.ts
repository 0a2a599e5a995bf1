import { invokeCommand } from '../ipc';
import type {
  AiConfigStatus,
  AiProfile,
  AiTestResult,
  AiTrackRecord,
  AppConfig,
  BracketRound,
  GroupStanding,
  Match,
  MatchAnalysis,
  MatchPickHint,
  Overview,
  PickOutcome,
  Prediction,
  PredictionStats,
  ScheduleFilter,
  SystemInfo,
  Team,
} from './types';

// The back end's commands by area; each sends exactly the argument object shown.

export const systemApi = {
  getSystemInfo: () => invokeCommand<SystemInfo>('get_system_info'),
  greet: (name: string) => invokeCommand<string>('greet', { name }),
};

export const configApi = {
  getAll: () => invokeCommand<AppConfig[]>('get_all_config'),
  get: (key: string) => invokeCommand<string>('get_config', { key }),
  set: (key: string, value: string) => invokeCommand<null>('set_config', { key, value }),
  delete: (key: string) => invokeCommand<null>('delete_config', { key }),
};

export const scheduleApi = {
  getSchedule: (filter?: ScheduleFilter | null) =>
    invokeCommand<Match[]>('get_schedule', { filter: filter ?? null }),
  getTodayMatches: () => invokeCommand<Match[]>('get_today_matches'),
  getTeams: () => invokeCommand<Team[]>('get_teams'),
  reloadSchedule: () => invokeCommand<unknown>('reload_schedule'),
};

export const standingsApi = {
  getStandings: () => invokeCommand<GroupStanding[]>('get_standings'),
};

export const scoreApi = {
  getOverview: () => invokeCommand<Overview>('get_overview'),
  refreshScores: () => invokeCommand<number>('refresh_scores'),
  backfillScores: () => invokeCommand<number>('backfill_scores'),
};

export const windowApi = {
  toggleTicker: () => invokeCommand<boolean>('toggle_ticker'),
};

export const bracketApi = {
  getBracket: () => invokeCommand<BracketRound[]>('get_bracket'),
};

export const favoriteApi = {
  get: () => invokeCommand<string[]>('get_favorites'),
  add: (code: string) => invokeCommand<unknown>('add_favorite', { code }),
  remove: (code: string) => invokeCommand<unknown>('remove_favorite', { code }),
};

export const predictionApi = {
  save: (matchId: number, pick: PickOutcome) => invokeCommand<unknown>('save_prediction', { matchId, pick }),
  get: () => invokeCommand<Prediction[]>('get_predictions'),
  stats: () => invokeCommand<PredictionStats>('get_prediction_stats'),
};

export const analysisApi = {
  getMatchAnalysis: (matchId: number) => invokeCommand<MatchAnalysis>('get_match_analysis', { matchId }),
  getAiTrackRecord: () => invokeCommand<AiTrackRecord>('get_ai_track_record'),
  getPickHints: () => invokeCommand<MatchPickHint[]>('get_pick_hints'),
  aiAsk: (question: string, matchId?: number | null) =>
    invokeCommand<string>('ai_ask', matchId == null ? { question } : { question, matchId }),
};

export const aiConfigApi = {
  getConfig: () => invokeCommand<AiConfigStatus>('get_ai_config'),
  saveConfig: (input: AiProfile) => invokeCommand<AiConfigStatus>('save_ai_config', { input }),
  clearConfig: () => invokeCommand<unknown>('clear_ai_config'),
  exportConfig: () => invokeCommand<string>('export_ai_config'),
  testConfig: (input: AiProfile) => invokeCommand<AiTestResult>('test_ai_config', { input }),
};
