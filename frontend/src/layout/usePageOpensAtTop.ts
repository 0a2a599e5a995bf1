import { useEffect, useLayoutEffect, useRef, type RefObject } from 'react';
import { useLocation } from 'react-router';

/**
 * The content area's ref, which puts the area back at its top whenever another page is shown,
 * before that page's first frame: the area outlives the pages, and a page visited before draws its
 * content at once, so the last page's offset would otherwise stand. A page that scrolls itself on
 * arrival does so after this, and a move within a page (a jump button, another navigation state
 * on the same path) keeps its offset.
 *
 * Whether the area is scrolled is noted as it scrolls: reading or setting the offset lays the new
 * page out at once, which an area at its top need not pay for on every page switch.
 */
export function usePageOpensAtTop(): RefObject<HTMLElement | null> {
  const content = useRef<HTMLElement>(null);
  const scrolled = useRef(false);
  const { pathname } = useLocation();

  useEffect(() => {
    const area = content.current;
    if (!area) return;
    const note = () => {
      scrolled.current = area.scrollTop !== 0 || area.scrollLeft !== 0;
    };
    area.addEventListener('scroll', note, { passive: true });
    return () => area.removeEventListener('scroll', note);
  }, []);

  useLayoutEffect(() => {
    const area = content.current;
    if (!area || !scrolled.current) return;
    area.scrollTop = 0;
    area.scrollLeft = 0;
    scrolled.current = false;
  }, [pathname]);

  return content;
}
