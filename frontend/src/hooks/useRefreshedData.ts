import { useCallback, useState } from 'react';
import { autoRefresh, REFRESH_INTERVAL_MS, type AutoRefresh } from './autoRefresh';

/**
 * A page's data reloaded every 30 s and on "schedule-ready": each answer replaces it, a failure
 * keeps the last good data; `loading` holds until the first load has ended.
 */
export function useRefreshedData<T>(load: () => Promise<T>, initial: T): { data: T; loading: boolean; refresh: AutoRefresh } {
  const [data, setData] = useState<T>(initial);
  const [loading, setLoading] = useState(true);
  const loader = useCallback(async () => {
    try {
      setData(await load());
    } catch {
      // keep the last good data
    } finally {
      setLoading(false);
    }
  }, [load]);
  const refresh = autoRefresh(loader, REFRESH_INTERVAL_MS, 'schedule-ready');
  return { data, loading, refresh };
}
