import { useEffect, useState } from 'react';
import { DARK_QUERY, resolveTheme, type ResolvedTheme, type ThemeChoice } from './resolveTheme';

/**
 * The theme the page shows: the choice itself, or the system's while "system" is chosen,
 * followed live. Written to the root element's data-theme, which switches the colour variables.
 */
export function useResolvedTheme(theme: ThemeChoice): ResolvedTheme {
  const [resolved, setResolved] = useState<ResolvedTheme>(() => resolveTheme(theme));

  useEffect(() => {
    setResolved(resolveTheme(theme));
    if (theme !== 'system' || typeof window.matchMedia !== 'function') return undefined;
    const query = window.matchMedia(DARK_QUERY);
    const follow = (event: MediaQueryListEvent) => setResolved(event.matches ? 'dark' : 'light');
    query.addEventListener('change', follow);
    return () => query.removeEventListener('change', follow);
  }, [theme]);

  useEffect(() => {
    document.documentElement.setAttribute('data-theme', resolved);
  }, [resolved]);

  return resolved;
}
