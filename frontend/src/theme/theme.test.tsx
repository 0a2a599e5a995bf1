import { act, render } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import { useThemeStore } from '../stores/themeStore';
import { resolveTheme, type ThemeChoice } from './resolveTheme';
import { useResolvedTheme } from './useResolvedTheme';

/** A controllable "(prefers-color-scheme: dark)". */
function fakeSystemScheme(dark: boolean) {
  const listeners = new Set<(event: { matches: boolean }) => void>();
  const query = {
    get matches() {
      return dark;
    },
    addEventListener: (_: string, listener: (event: { matches: boolean }) => void) => listeners.add(listener),
    removeEventListener: (_: string, listener: (event: { matches: boolean }) => void) => listeners.delete(listener),
  };
  const original = window.matchMedia;
  window.matchMedia = (() => query) as unknown as typeof window.matchMedia;
  return {
    set(next: boolean) {
      dark = next;
      listeners.forEach((listener) => listener({ matches: next }));
    },
    listenerCount: () => listeners.size,
    restore: () => {
      window.matchMedia = original;
    },
  };
}

function ThemeProbe({ theme }: { theme: ThemeChoice }) {
  useResolvedTheme(theme);
  return null;
}

const dataTheme = () => document.documentElement.getAttribute('data-theme');
const themeColours = () => [...document.querySelectorAll<HTMLMetaElement>('meta[name="theme-color"]')].map((tag) => tag.content);

describe('theme', () => {
  let scheme: ReturnType<typeof fakeSystemScheme> | undefined;
  afterEach(() => scheme?.restore());

  it('cycles dark, light, system and back to dark; starts dark and expanded', () => {
    const { getState } = useThemeStore;
    expect(getState().theme).toBe('dark');
    expect(getState().sidebarCollapsed).toBe(false);
    const seen = [1, 2, 3].map(() => {
      getState().toggleTheme();
      return getState().theme;
    });
    expect(seen).toEqual(['light', 'system', 'dark']);
  });

  it('resolves "system" by the media query, and to light without media queries', () => {
    scheme = fakeSystemScheme(true);
    expect(resolveTheme('system')).toBe('dark');
    expect(resolveTheme('light')).toBe('light');
    scheme.restore();
    const original = window.matchMedia;
    // @ts-expect-error: a web view without media queries
    delete window.matchMedia;
    try {
      expect(resolveTheme('system')).toBe('light');
    } finally {
      window.matchMedia = original;
    }
  });

  it('follows the system live while "system" is chosen and stops when another theme is', () => {
    scheme = fakeSystemScheme(false);
    const { rerender } = render(<ThemeProbe theme="system" />);
    expect(dataTheme()).toBe('light');
    act(() => scheme!.set(true));
    expect(dataTheme()).toBe('dark');
    rerender(<ThemeProbe theme="light" />);
    expect(dataTheme()).toBe('light');
    expect(scheme.listenerCount()).toBe(0);
    act(() => scheme!.set(true));
    expect(dataTheme()).toBe('light');
  });

  it("names the page background of the theme shown as the theme colour, in the page's tag", () => {
    const tag = document.createElement('meta');
    tag.name = 'theme-color';
    tag.content = '#0a0f0d';
    document.head.append(tag);
    const { rerender } = render(<ThemeProbe theme="light" />);
    expect(themeColours()).toEqual(['#fff']);
    rerender(<ThemeProbe theme="dark" />);
    expect(themeColours()).toEqual(['#0a0f0d']);
    rerender(<ThemeProbe theme="light" />);
    expect(themeColours()).toEqual(['#fff']);
    tag.remove();
  });
});
