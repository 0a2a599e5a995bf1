import { useEffect, useState } from 'react';
import { analysisApi } from '../../api/commands';
import type { MatchAnalysis } from '../../api/types';

interface Answer {
  matchId: number;
  analysis: MatchAnalysis | null;
}

/**
 * The analysis of the chosen match, loaded on every change of choice. Each answer is kept with the
 * match it was asked for and shown only while that match is chosen, so quick switching never
 * shows another match's analysis whatever order the answers arrive in.
 */
export function useMatchAnalysis(matchId: number | null): { analysis: MatchAnalysis | null; loading: boolean } {
  const [answer, setAnswer] = useState<Answer | null>(null);

  useEffect(() => {
    if (matchId === null) return;
    let chosen = true;
    analysisApi.getMatchAnalysis(matchId).then(
      (analysis) => chosen && setAnswer({ matchId, analysis }),
      () => chosen && setAnswer({ matchId, analysis: null }),
    );
    return () => {
      chosen = false;
    };
  }, [matchId]);

  const settled = answer !== null && answer.matchId === matchId;
  return { analysis: settled ? answer.analysis : null, loading: matchId !== null && !settled };
}
