import { useLayoutEffect, useRef, type RefObject } from 'react';

interface Props {
  /** The list's element: a block of rows, or a grid of cards. */
  list: RefObject<HTMLElement | null>;
  rendered: number;
  total: number;
}

/**
 * The height that the items not rendered yet will take below the list, from the rows it shows,
 * less the gap the page puts between the list and this space: the page's height stays as it will be.
 */
function pendingHeight(list: HTMLElement, space: HTMLElement, rendered: number, total: number): number {
  const style = getComputedStyle(list);
  const columns = style.display === 'grid' ? style.gridTemplateColumns.split(' ').length : 1;
  const rows = Math.ceil(rendered / columns);
  if (rows === 0) return 0;
  const perRow = (list.getBoundingClientRect().height + (parseFloat(style.rowGap) || 0)) / rows;
  const pageGap = space.parentElement ? parseFloat(getComputedStyle(space.parentElement).rowGap) || 0 : 0;
  return Math.max(0, (Math.ceil(total / columns) - rows) * perRow - pageGap);
}

/**
 * Holds the place of a growing list's items not rendered yet, so that the scroll bar has its
 * final size from the first frame and does not shrink while the rest comes in.
 */
export function PendingSpace({ list, rendered, total }: Props) {
  const space = useRef<HTMLDivElement>(null);
  useLayoutEffect(() => {
    if (list.current && space.current) {
      space.current.style.height = `${pendingHeight(list.current, space.current, rendered, total)}px`;
    }
  });
  return rendered < total ? <div ref={space} aria-hidden="true" /> : null;
}
