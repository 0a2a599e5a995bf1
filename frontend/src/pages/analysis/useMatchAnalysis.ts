import { useEffect, useState } from 'react';
import { analysisApi } from '../../api/commands';
import type { MatchAnalysis } from '../../api/types';

/**
 * The analysis of the chosen match, loaded on every change of choice. An answer for a match that
 * is no longer chosen is dropped, so quick switching never shows another match's analysis.
 */
export function useMatchAnalysis(matchId: number | null): { analysis: MatchAnalysis | null; loading: boolean } {
  const [analysis, setAnalysis] = useState<MatchAnalysis | null>(null);
  const [loading, setLoading] = useState(false);

  useEffect(() => {
    if (matchId === null) return;
    let chosen = true;
    setLoading(true);
    setAnalysis(null);
    analysisApi
      .getMatchAnalysis(matchId)
      .then(
        (answer) => {
          if (chosen) setAnalysis(answer);
        },
        () => {},
      )
      .finally(() => {
        if (chosen) setLoading(false);
      });
    return () => {
      chosen = false;
    };
  }, [matchId]);

  return { analysis, loading };
}
