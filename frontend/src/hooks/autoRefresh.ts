import { useCallback, useEffect, useRef, useState } from 'react';
import { listen } from '../ipc';

export const REFRESH_INTERVAL_MS = 30_000;

export interface AutoRefresh {
  lastRefreshedAt: number;
  refreshing: boolean;
  refreshNow(): Promise<void>;
}

/**
 * Runs the page's loader at mount, every period and on each of the events, and reports the
 * state of the runs. A hook. Runs are not serialised: each ends by clearing `refreshing` and
 * stamping `lastRefreshedAt`, success or failure.
 */
/* eslint-disable react-hooks/rules-of-hooks -- a hook under its established name, without the "use" prefix */
export function autoRefresh(loader: () => Promise<void>, periodMs: number, events: string | string[] = []): AutoRefresh {
  const latestLoader = useRef(loader);
  latestLoader.current = loader;
  const mounted = useRef(false);
  const [lastRefreshedAt, setLastRefreshedAt] = useState(0);
  const [refreshing, setRefreshing] = useState(false);

  const refreshNow = useCallback(async () => {
    setRefreshing(true);
    try {
      await latestLoader.current();
    } finally {
      if (mounted.current) {
        setRefreshing(false);
        setLastRefreshedAt(Date.now());
      }
    }
  }, []);

  const eventKey = (Array.isArray(events) ? events : [events]).join('\n');

  useEffect(() => {
    mounted.current = true;
    // A loader's failure ends its run; the timers and events start the next one regardless.
    const start = () => void refreshNow().catch(() => {});
    start();
    const timer = window.setInterval(start, periodMs);
    const unlisteners = eventKey ? eventKey.split('\n').map((event) => listen(event, start)) : [];
    return () => {
      mounted.current = false;
      window.clearInterval(timer);
      unlisteners.forEach((unlisten) => unlisten());
    };
  }, [refreshNow, periodMs, eventKey]);

  return { lastRefreshedAt, refreshing, refreshNow };
}
/* eslint-enable react-hooks/rules-of-hooks */
