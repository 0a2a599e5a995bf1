import { useEffect, useSyncExternalStore } from 'react';
import { DARK_QUERY, resolveTheme, type ResolvedTheme, type ThemeChoice } from './resolveTheme';
import { nameThemeColour } from './themeColour';

function followSystemScheme(onChange: () => void): () => void {
  if (typeof window.matchMedia !== 'function') return () => {};
  const query = window.matchMedia(DARK_QUERY);
  query.addEventListener('change', onChange);
  return () => query.removeEventListener('change', onChange);
}

const ignoreSystemScheme = () => () => {};
const systemScheme = () => resolveTheme('system');

/**
 * The theme the page shows: the choice itself, or the system's while "system" is chosen,
 * followed live. Written to the root element's data-theme, which switches the colour variables,
 * and named as the page's theme colour.
 */
export function useResolvedTheme(theme: ThemeChoice): ResolvedTheme {
  const system = useSyncExternalStore(theme === 'system' ? followSystemScheme : ignoreSystemScheme, systemScheme);
  const resolved = theme === 'system' ? system : theme;

  useEffect(() => {
    document.documentElement.setAttribute('data-theme', resolved);
    nameThemeColour(resolved);
  }, [resolved]);

  return resolved;
}
