import '@testing-library/jest-dom/vitest';
import { cleanup, configure } from '@testing-library/react';
import { afterEach, vi } from 'vitest';
import { forgetAnswers } from '../hooks/lastAnswers';

// Rendering the whole window takes a while on a loaded machine; waits allow for it.
configure({ asyncUtilTimeout: 5_000 });

// jsdom lacks these; the component kit reads them.
if (!window.matchMedia) {
  Object.defineProperty(window, 'matchMedia', {
    writable: true,
    configurable: true,
    value: (query: string) => ({
      matches: false,
      media: query,
      onchange: null,
      addEventListener: () => {},
      removeEventListener: () => {},
      addListener: () => {},
      removeListener: () => {},
      dispatchEvent: () => false,
    }),
  });
}

// jsdom runs no workers: replies are parsed in the test's own thread.
vi.mock('../pages/analysis/parseAnswer', async () => {
  const { buildAnswerTree } = await import('../pages/analysis/answerTree');
  return { parseAnswer: vi.fn(async (text: string) => buildAnswerTree(text)) };
});

window.ResizeObserver ??= class {
  observe() {}
  unobserve() {}
  disconnect() {}
};

afterEach(() => {
  cleanup();
  delete window.__KICKDESK__;
  vi.useRealTimers();
  window.localStorage.clear();
  forgetAnswers();
});
