import { useLayoutEffect, useRef, type RefObject } from 'react';
import { useLocation } from 'react-router';

/**
 * The content area's ref, which puts the area back at its top whenever another page is shown,
 * before that page's first frame: the area outlives the pages, and a page visited before draws its
 * content at once, so the last page's offset would otherwise stand. A page that scrolls itself on
 * arrival does so after this, and a move within a page (a jump button, another navigation state
 * on the same path) keeps its offset.
 */
export function usePageOpensAtTop(): RefObject<HTMLElement | null> {
  const content = useRef<HTMLElement>(null);
  const { pathname } = useLocation();
  useLayoutEffect(() => {
    const area = content.current;
    if (!area) return;
    area.scrollTop = 0;
    area.scrollLeft = 0;
  }, [pathname]);
  return content;
}
