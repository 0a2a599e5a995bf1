import { useCallback, useEffect, useRef, useState, type ReactNode } from 'react';
import { PendingSpace } from './PendingSpace';

export interface Batches {
  /** What the list draws at once. */
  first: number;
  /** What each later frame adds. */
  further: number;
}

/**
 * For rows and match cards: a first batch small enough that the click's frame stays short (a
 * screenful of schedule rows took that frame past 100 ms), then a screenful a frame.
 */
const ROW_BATCHES: Batches = { first: 6, further: 12 };

export interface GrowingList<T, E extends HTMLElement> {
  /** The items drawn so far. */
  drawn: readonly T[];
  /** The ref of the list's element (a block of rows, or a grid of cards). */
  attach: (element: E | null) => void;
  /** For the list's element, or the table around it: true while items are still to come. */
  busy: true | undefined;
  /** To place right after the list's element: the room of the items still to come. */
  pending: ReactNode;
}

/**
 * A long list drawn a first batch at once and more after each painted frame, so that building it
 * never holds the window for long, while the room of the items still to come is held below it.
 * A new `listKey` (another tab, another filter) starts again from a first batch.
 */
export function useGrowingList<T, E extends HTMLElement = HTMLDivElement>(
  items: readonly T[],
  listKey: unknown,
  { first, further }: Batches = ROW_BATCHES,
): GrowingList<T, E> {
  const list = useRef<E>(null);
  const attach = useCallback((element: E | null) => {
    list.current = element;
  }, []);
  const [drawn, setDrawn] = useState({ listKey, count: first });
  let current = drawn;
  if (!Object.is(drawn.listKey, listKey)) {
    current = { listKey, count: first };
    setDrawn(current);
  }
  const { count } = current;
  const growing = count < items.length;
  // Each step drawn schedules the next, a new start from a first batch too: a step taken while
  // another list was chosen never leaves the list without a next one.
  useEffect(() => {
    if (!growing) return;
    let timer = 0;
    // The timer runs once the frame is painted, so each batch has a frame of its own.
    const frame = requestAnimationFrame(() => {
      timer = window.setTimeout(() => setDrawn({ listKey: current.listKey, count: current.count + further }));
    });
    return () => {
      cancelAnimationFrame(frame);
      window.clearTimeout(timer);
    };
  }, [current, growing, further]);
  return {
    drawn: items.slice(0, count),
    attach,
    busy: growing || undefined,
    pending: <PendingSpace list={list} rendered={count} total={items.length} />,
  };
}
