import { useCallback, useState } from 'react';
import { autoRefresh, REFRESH_INTERVAL_MS, type AutoRefresh } from './autoRefresh';
import { useLastAnswer } from './useLastAnswer';

/**
 * A page's data reloaded every 30 s and on "schedule-ready": each answer replaces it, a failure
 * keeps the last good data. A page shown again starts from the loader's last answer; otherwise
 * `loading` holds until the first load has ended.
 */
export function useRefreshedData<T>(load: () => Promise<T>, initial: T): { data: T; loading: boolean; refresh: AutoRefresh } {
  const { data, answeredBefore, read } = useLastAnswer(load, initial);
  const [loading, setLoading] = useState(!answeredBefore);
  const loader = useCallback(async () => {
    try {
      await read();
    } finally {
      setLoading(false);
    }
  }, [read]);
  const refresh = autoRefresh(loader, REFRESH_INTERVAL_MS, 'schedule-ready');
  return { data, loading, refresh };
}
