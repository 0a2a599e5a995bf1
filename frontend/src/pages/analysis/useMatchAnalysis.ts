import { useEffect, useState } from 'react';
import { analysisApi } from '../../api/commands';
import type { MatchAnalysis } from '../../api/types';
import { askKept, lastAnswer } from '../../hooks/lastAnswers';

const keyOf = (matchId: number) => `analysis of match ${matchId}`;

interface Answer {
  matchId: number;
  analysis: MatchAnalysis | null;
}

function lastOf(matchId: number | null): Answer | null {
  const analysis = matchId === null ? undefined : lastAnswer<MatchAnalysis>(keyOf(matchId));
  return matchId === null || analysis === undefined ? null : { matchId, analysis };
}

/**
 * The analysis of the chosen match, loaded on every change of choice. Each answer is kept with the
 * match it was asked for and shown only while that match is chosen, so quick switching never
 * shows another match's analysis whatever order the answers arrive in. Until it arrives, the last
 * analysis of that match shows, when the page had one.
 */
export function useMatchAnalysis(matchId: number | null): { analysis: MatchAnalysis | null; loading: boolean } {
  const [answer, setAnswer] = useState<Answer | null>(() => lastOf(matchId));

  useEffect(() => {
    if (matchId === null) return;
    let chosen = true;
    askKept(() => analysisApi.getMatchAnalysis(matchId), keyOf(matchId)).then(
      // The kept analysis itself comes back when nothing changed: nothing is redrawn then.
      (analysis) => chosen && setAnswer((shown) => (shown?.matchId === matchId && shown.analysis === analysis ? shown : { matchId, analysis })),
      () => chosen && setAnswer({ matchId, analysis: null }),
    );
    return () => {
      chosen = false;
    };
  }, [matchId]);

  if (matchId === null) return { analysis: null, loading: false };
  const shown = answer?.matchId === matchId ? answer : lastOf(matchId);
  return shown ? { analysis: shown.analysis, loading: false } : { analysis: null, loading: true };
}
