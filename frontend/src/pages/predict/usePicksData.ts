import { useCallback, useState } from 'react';
import { analysisApi, configApi, predictionApi, scheduleApi } from '../../api/commands';
import type { AiTrackRecord, AppConfig, Match, MatchPickHint, Prediction, PredictionStats } from '../../api/types';

export interface PicksData {
  matches: Match[];
  predictions: Map<number, Prediction>;
  stats: PredictionStats | null;
  trackRecord: AiTrackRecord | null;
  hints: Map<number, MatchPickHint>;
  /** Undecided (null) until a load succeeds. */
  tokenSet: boolean | null;
  /** When the match list last changed, and when the list or the picks last changed. */
  matchesAt: number;
  picksAt: number;
}

const EMPTY: PicksData = {
  matches: [],
  predictions: new Map(),
  stats: null,
  trackRecord: null,
  hints: new Map(),
  tokenSet: null,
  matchesAt: 0,
  picksAt: 0,
};

// The configuration lists the football-data token with a marker in place of its value when one is set.
const tokenIsSet = (config: AppConfig[]) =>
  config.some((row) => row.key === 'football_data_token' && row.value.trim() !== '');

/**
 * The picks page's data: the schedule, the user's picks and record, the model's record and hints.
 * The secondary reads never fail a load; a failure of the main three keeps what was there.
 */
export function usePicksData() {
  const [data, setData] = useState<PicksData>(EMPTY);
  const [loading, setLoading] = useState(true);

  const load = useCallback(async () => {
    try {
      const [matches, predictions, stats, config, trackRecord, hints] = await Promise.all([
        scheduleApi.getSchedule(),
        predictionApi.get(),
        predictionApi.stats(),
        configApi.getAll().catch((): AppConfig[] => []),
        analysisApi.getAiTrackRecord().catch(() => null),
        analysisApi.getPickHints().catch((): MatchPickHint[] => []),
      ]);
      const now = Date.now();
      setData({
        matches,
        predictions: new Map(predictions.map((prediction) => [prediction.matchId, prediction])),
        stats,
        trackRecord,
        hints: new Map(hints.map((hint) => [hint.matchId, hint])),
        tokenSet: tokenIsSet(config),
        matchesAt: now,
        picksAt: now,
      });
    } catch {
      // keep the last good data
    } finally {
      setLoading(false);
    }
  }, []);

  /** A pick saved in the batch dialog shows at once, before the next load. */
  const notePick = useCallback((matchId: number, pick: Prediction['pick']) => {
    setData((current) => {
      const predictions = new Map(current.predictions);
      const known = predictions.get(matchId);
      predictions.set(matchId, known ? { ...known, pick } : { matchId, pick, revealed: false, actual: null, correct: null });
      return { ...current, predictions, picksAt: Date.now() };
    });
  }, []);

  return { data, loading, load, notePick };
}
