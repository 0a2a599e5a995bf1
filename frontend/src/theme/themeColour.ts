import { DARK_COLOURS, LIGHT_COLOURS } from './palette';
import type { ResolvedTheme } from './resolveTheme';

/**
 * Names the page's background in the theme as the page's theme colour (index.html's
 * theme-color tag), which the window shows where the page has not drawn yet, as when it is shown
 * again: never the other theme's.
 */
export function nameThemeColour(theme: ResolvedTheme): void {
  const tag = document.head.querySelector<HTMLMetaElement>('meta[name="theme-color"]');
  if (tag) tag.content = (theme === 'dark' ? DARK_COLOURS : LIGHT_COLOURS)['--bg-primary'];
}
