import { useEffect, useState } from 'react';
import { analysisApi } from '../../api/commands';
import type { MatchAnalysis } from '../../api/types';
import { askKept, lastAnswer } from '../../hooks/lastAnswers';

const keyOf = (matchId: number) => `analysis of match ${matchId}`;

interface Answer {
  matchId: number;
  analysis: MatchAnalysis | null;
}

/**
 * The analysis of the chosen match, loaded on every change of choice. Each answer is kept with the
 * match it was asked for and shown only while that match is chosen, so quick switching never
 * shows another match's analysis whatever order the answers arrive in. Until it arrives, the last
 * analysis of that match shows, when the page had one.
 */
export function useMatchAnalysis(matchId: number | null): { analysis: MatchAnalysis | null; loading: boolean } {
  const [answer, setAnswer] = useState<Answer | null>(null);

  useEffect(() => {
    if (matchId === null) return;
    let chosen = true;
    askKept(() => analysisApi.getMatchAnalysis(matchId), keyOf(matchId)).then(
      (analysis) => chosen && setAnswer({ matchId, analysis }),
      () => chosen && setAnswer({ matchId, analysis: null }),
    );
    return () => {
      chosen = false;
    };
  }, [matchId]);

  if (matchId === null) return { analysis: null, loading: false };
  if (answer?.matchId === matchId) return { analysis: answer.analysis, loading: false };
  const last = lastAnswer<MatchAnalysis>(keyOf(matchId));
  return last === undefined ? { analysis: null, loading: true } : { analysis: last, loading: false };
}
