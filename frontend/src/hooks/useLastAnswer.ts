import { useCallback, useState } from 'react';
import { askKept, lastAnswer } from './lastAnswers';

export interface LastAnswer<T> {
  /** The newest answer, from the page's first frame on when the loader answered before. */
  data: T;
  /** Whether the loader had answered before the page was shown. */
  answeredBefore: boolean;
  /** Calls the loader; its answer replaces `data`, a failure keeps it. */
  read(): Promise<void>;
}

/** A loader's answer as a page's state, starting from its last answer, else from `initial`. */
export function useLastAnswer<T>(load: () => Promise<T>, initial: T): LastAnswer<T> {
  const [answeredBefore] = useState(() => lastAnswer(load) !== undefined);
  const [data, setData] = useState<T>(() => lastAnswer(load) ?? initial);
  const read = useCallback(async () => {
    try {
      setData(await askKept(load));
    } catch {
      // keep the last good data
    }
  }, [load]);
  return { data, answeredBefore, read };
}
