import { useEffect, useState } from 'react';

/** What a long list renders at once: more than the tallest window shows. */
const FIRST_SCREENFUL = 18;
/** What each later frame adds. */
const FURTHER_ITEMS = 12;

/**
 * How many items of a list of this length to render: a first screenful at once, then more after
 * each painted frame, so that building a long list never holds the window for long. A new
 * `listKey` (another tab, another filter) starts again from a first screenful.
 */
export function useRenderedCount(length: number, listKey: unknown): number {
  const [state, setState] = useState({ listKey, count: FIRST_SCREENFUL });
  let { count } = state;
  if (!Object.is(state.listKey, listKey)) {
    count = FIRST_SCREENFUL;
    setState({ listKey, count });
  }
  const growing = count < length;
  useEffect(() => {
    if (!growing) return;
    let timer = 0;
    // The timer runs once the frame is painted, so each batch has a frame of its own.
    const frame = requestAnimationFrame(() => {
      timer = window.setTimeout(() => setState((now) => ({ ...now, count: now.count + FURTHER_ITEMS })));
    });
    return () => {
      cancelAnimationFrame(frame);
      window.clearTimeout(timer);
    };
  }, [growing, count]);
  return count;
}
