import { act, render, screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, describe, expect, it, vi, type MockInstance } from 'vitest';
import type { AiConfigStatus } from '../api/types';
import { deferred } from '../test/deferred';
import { installFakeBridge } from '../test/fakeBridge';
import { PAGE_ANSWERS } from '../test/pageAnswers';
import { StyleCacheProbe, styleCacheKeys } from '../test/styleCacheProbe';
import type { ResolvedTheme } from '../theme/resolveTheme';
import { AppRoutes, ON_DEMAND_PAGES } from './AppRoutes';
import { KitProvider } from './KitProvider';

// The kit's built styles and the theme variables of its components.
const kitEntries = () => styleCacheKeys().filter((key) => /^(style|cssVar)%/.test(key));

const AI_NOT_CONFIGURED: AiConfigStatus = { configured: false, provider: 'openai_compatible', baseUrl: null, model: '' };
const ANSWERS = {
  ...PAGE_ANSWERS,
  get_ai_config: () => AI_NOT_CONFIGURED,
  'window|is_maximized': () => false,
  'autostart|is_enabled': () => false,
  get_all_config: () => [],
};

// Each page in the sidebar's order, with a text it shows once its loads are in.
const PAGES: [string, string][] = [
  ['赛程', '共 2 场 · 当前显示 2 场'],
  ['比分', '已结束 1'],
  ['积分榜', 'C 组'],
  ['淘汰赛', '决赛'],
  ['AI 分析', '尚未配置 AI 模型'],
  ['我的预测', '1 场待揭晓'],
  ['球队', '3 支参赛球队'],
  ['设置', '开机自启'],
  ['关于', '用户协议与免责声明'],
];

function Window({ theme }: { theme: ResolvedTheme }) {
  return (
    <KitProvider theme={theme}>
      <StyleCacheProbe />
      <AppRoutes />
    </KitProvider>
  );
}

async function startAtOverview() {
  window.history.replaceState(null, '', '/overview');
  const shown = render(<Window theme="dark" />);
  await screen.findByText('今日赛程 · 北京时间');
  return shown;
}

/** Waits for the warm-up to end: the pages' code comes last, and the last page's is in. */
async function warmedUp(lastPage: MockInstance<() => Promise<void>>) {
  await waitFor(() => expect(lastPage).toHaveBeenCalled(), { timeout: 15_000 });
  await act(() => lastPage.mock.results[0].value);
}

async function visit(entry: string, text: string) {
  await userEvent.click(screen.getByRole('button', { name: entry }));
  await screen.findAllByText(text, { exact: false });
}

describe('readying the pages after start', () => {
  afterEach(() => {
    vi.restoreAllMocks();
    window.history.replaceState(null, '', '/');
  });

  it('builds their kit styles and loads their code before their first visit, showing nothing', async () => {
    installFakeBridge(ANSWERS);
    const lastPage = vi.spyOn(ON_DEMAND_PAGES.at(-1)!, 'preload');
    await startAtOverview();
    await warmedUp(lastPage);
    const startShown = document.body.innerHTML;

    for (const [entry, text] of PAGES) {
      const built = kitEntries();
      const shown = visit(entry, text);
      expect(document.querySelector('.app-content .page-placeholder'), entry).toBeNull();
      await shown;
      expect(kitEntries().filter((key) => !built.includes(key)), entry).toEqual([]);
    }
    // what the warm-up rendered is nowhere in the document
    expect(startShown).not.toMatch(/ant-(select|input|switch|collapse|alert|typography)/);
  }, 60_000);

  it('follows a theme switch, keeping the new theme’s variables alone', async () => {
    installFakeBridge(ANSWERS);
    const lastPage = vi.spyOn(ON_DEMAND_PAGES.at(-1)!, 'preload');
    const { rerender } = await startAtOverview();
    await warmedUp(lastPage);

    rerender(<Window theme="light" />);
    // a component's variables are named by the theme's hash at their end
    const variables = kitEntries().filter((key) => key.startsWith('cssVar%')).map((key) => key.replace(/%[^%]*$/, ''));
    expect(variables.length).toBeGreaterThan(0);
    expect(new Set(variables).size).toBe(variables.length);
    const built = kitEntries();
    await visit(...PAGES[0]);
    expect(kitEntries().filter((key) => !built.includes(key))).toEqual([]);
  }, 60_000);

  it('begins only once the start page has what it asked for', async () => {
    const overview = deferred();
    installFakeBridge({ ...ANSWERS, get_overview: () => overview.promise });
    // the variables of a kit component go with its last user: none is mounted before the warm-up
    const selectVariables = () => kitEntries().filter((key) => key.startsWith('cssVar%Select%'));
    window.history.replaceState(null, '', '/overview');
    render(<Window theme="dark" />);
    await act(() => new Promise((resume) => setTimeout(resume, 500)));
    expect(selectVariables()).toEqual([]);

    await act(async () => overview.resolve(await PAGE_ANSWERS.get_overview({})));
    await screen.findByText('今日赛程 · 北京时间');
    await waitFor(() => expect(selectVariables()).not.toEqual([]), { timeout: 10_000 });
  });
});
