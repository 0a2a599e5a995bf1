import '@testing-library/jest-dom/vitest';
import { cleanup, configure } from '@testing-library/react';
import { afterEach, beforeEach, vi } from 'vitest';
import type * as LastAnswersModule from '../hooks/lastAnswers';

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

// Each test starts from a document that never loaded anything: the kept answers come from a copy
// of their module of its own, and a call still out from the test before answers into its copy.
type LastAnswers = typeof LastAnswersModule;
let answers: LastAnswers;
let copies = 0;
vi.mock('../hooks/lastAnswers', (): LastAnswers => ({
  lastAnswer: (key) => answers.lastAnswer(key),
  askKept: (load, key) => answers.askKept(load, key),
  keepAnswer: (key, value) => answers.keepAnswer(key, value),
}));
beforeEach(async () => {
  copies += 1;
  answers = (await import(/* @vite-ignore */ `../hooks/lastAnswers.ts?copy=${copies}`)) as LastAnswers;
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
});
