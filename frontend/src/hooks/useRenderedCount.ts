import { useEffect, useState } from 'react';

export interface Batches {
  /** What the list renders at once. */
  first: number;
  /** What each later frame adds. */
  further: number;
}

/**
 * For rows and match cards: a first batch small enough that the click's frame stays short (a
 * screenful of schedule rows took that frame past 100 ms), then a screenful a frame.
 */
export const ROW_BATCHES: Batches = { first: 6, further: 12 };

/**
 * How many items of a list of this length to render: a first batch at once, then more after
 * each painted frame, so that building a long list never holds the window for long. A new
 * `listKey` (another tab, another filter) starts again from a first batch.
 */
export function useRenderedCount(length: number, listKey: unknown, { first, further }: Batches = ROW_BATCHES): number {
  const [state, setState] = useState({ listKey, count: first });
  let { count } = state;
  if (!Object.is(state.listKey, listKey)) {
    count = first;
    setState({ listKey, count });
  }
  const growing = count < length;
  useEffect(() => {
    if (!growing) return;
    let timer = 0;
    // The timer runs once the frame is painted, so each batch has a frame of its own.
    const frame = requestAnimationFrame(() => {
      timer = window.setTimeout(() => setState((now) => ({ ...now, count: now.count + further })));
    });
    return () => {
      cancelAnimationFrame(frame);
      window.clearTimeout(timer);
    };
  }, [growing, count, further]);
  return count;
}
