import { useEffect, useRef } from 'react';
import { scoreApi } from '../../api/commands';
import { backfillDue, readBackfillStamp, writeBackfillStamp } from './backfillStamp';

/**
 * Asks the back end for the results of overdue picks when a token is set, at most every 90 s
 * (stamped before the call, so a failed call also waits), and reloads when any match changed.
 */
export function useAutoBackfill(tokenSet: boolean | null, overdueCount: number, load: () => Promise<void>) {
  const inFlight = useRef(false);

  useEffect(() => {
    const now = Date.now();
    if (!backfillDue({ tokenSet, overdueCount, inFlight: inFlight.current, stamp: readBackfillStamp(), now })) return;
    inFlight.current = true;
    writeBackfillStamp(now);
    scoreApi
      .backfillScores()
      .then((updated) => (updated > 0 ? load() : undefined))
      .catch(() => {
        // silent: the stamp already makes the next attempt wait
      })
      .finally(() => {
        inFlight.current = false;
      });
  }, [tokenSet, overdueCount, load]);
}
