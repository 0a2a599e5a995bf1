/** Automatic result refreshes stay this far apart, across page visits too. */
export const BACKFILL_MIN_GAP_MS = 90_000;

const STAMP_KEY = 'fd_backfill_at';

/** When a result refresh last started (automatic) or finished (manual); 0 when unknown. */
export function readBackfillStamp(): number {
  try {
    const stamp = Number(window.localStorage.getItem(STAMP_KEY) ?? 0);
    return Number.isFinite(stamp) ? stamp : 0;
  } catch {
    return 0;
  }
}

export function writeBackfillStamp(now: number): void {
  try {
    window.localStorage.setItem(STAMP_KEY, String(now));
  } catch {
    // without local storage the in-flight guard alone spaces the refreshes
  }
}

export interface BackfillInputs {
  tokenSet: boolean | null;
  overdueCount: number;
  inFlight: boolean;
  stamp: number;
  now: number;
}

/**
 * Whether to ask the back end for results now. A stamp ahead of the clock (the clock was set back)
 * holds nothing back, or it would block the refresh until the clock caught up.
 */
export function backfillDue({ tokenSet, overdueCount, inFlight, stamp, now }: BackfillInputs): boolean {
  if (tokenSet !== true || overdueCount === 0 || inFlight) return false;
  const since = now - stamp;
  return since < 0 || since >= BACKFILL_MIN_GAP_MS;
}
