import { useEffect, useState } from 'react';
import { useLastAnswer } from './useLastAnswer';

/**
 * The answer of one load at mount; before it, the loader's last answer when it answered before,
 * else the initial value, which also stays when the load fails.
 */
export function useLoadedOnce<T>(load: () => Promise<T>, initial: T): T {
  // One load per mount, whatever function the caller passes on later renders.
  const [loadAtMount] = useState(() => load);
  const { data, read } = useLastAnswer(loadAtMount, initial);
  useEffect(() => {
    void read();
  }, [read]);
  return data;
}
