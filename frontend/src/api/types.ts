// Records exchanged with the back end, with the keys it writes.

export type MatchStatus = 'SCHEDULED' | 'LIVE' | 'FINISHED' | 'POSTPONED';

export type PickOutcome = 'HOME_WIN' | 'DRAW' | 'AWAY_WIN';

export interface Match {
  id: number;
  utcKickoff: string;
  beijingKickoff: string;
  stage: string;
  group: string;
  home: string;
  away: string;
  homeScore: number | null;
  awayScore: number | null;
  status: MatchStatus;
  venue: string;
}

export interface Team {
  code: string;
  nameZh: string;
  nameEn: string;
  group: string;
}

export interface Overview {
  live: Match[];
  today: Match[];
  nextMatch: Match | null;
}

export interface ScheduleFilter {
  team?: string | null;
  group?: string | null;
  stage?: string | null;
  date?: string | null;
}

export interface Standing {
  teamCode: string;
  played: number;
  win: number;
  draw: number;
  loss: number;
  gf: number;
  ga: number;
  gd: number;
  points: number;
}

export interface GroupStanding {
  group: string;
  rows: Standing[];
}

export interface BracketRound {
  stage: string;
  stageLabel: string;
  matches: Match[];
}

export interface AppConfig {
  key: string;
  value: string;
}

export interface SystemInfo {
  os: string;
  arch: string;
  appVersion: string;
  dataDir: string;
}

export interface Prediction {
  matchId: number;
  pick: PickOutcome;
  revealed: boolean;
  actual: PickOutcome | null;
  correct: boolean | null;
}

export interface PredictionStats {
  revealed: number;
  hits: number;
  hitRate: number;
  currentStreak: number;
  bestStreak: number;
  pending: number;
}

export interface AnalysisCompare {
  label: string;
  home: number;
  away: number;
}

export interface MatchAnalysis {
  matchId: number;
  home: string;
  away: string;
  homeElo: number;
  awayElo: number;
  homeWinProb: number;
  drawProb: number;
  awayWinProb: number;
  homeForm: string;
  awayForm: string;
  comparisons: AnalysisCompare[];
  note: string;
}

export interface AiTrackRecord {
  revealed: number;
  hits: number;
  hitRate: number;
}

export interface MatchPickHint {
  matchId: number;
  homeWinProb: number;
  drawProb: number;
  awayWinProb: number;
}

export interface AiProfile {
  provider: string;
  baseUrl: string | null;
  model: string;
  apiKey: string;
}

export interface AiConfigStatus {
  configured: boolean;
  provider: string;
  baseUrl: string | null;
  model: string;
}

export interface AiTestResult {
  model: string;
  replyPreview: string;
}
