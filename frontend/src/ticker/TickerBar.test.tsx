import { act, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { Overview } from '../api/types';
import { useSpoilerStore } from '../stores/spoilerStore';
import { installFakeBridge } from '../test/fakeBridge';
import { aMatch } from '../test/matches';
import { TickerBar } from './TickerBar';

const TEAMS = [
  { code: 'BRA', nameZh: '巴西', nameEn: 'Brazil', group: 'C' },
  { code: 'MAR', nameZh: '摩洛哥', nameEn: 'Morocco', group: 'C' },
];

async function renderTicker(overview: Overview | (() => Overview)) {
  const bridge = installFakeBridge({
    get_overview: typeof overview === 'function' ? overview : () => overview,
    get_teams: () => TEAMS,
    'window|start_dragging': () => null,
    'window|hide': () => null,
  });
  render(<TickerBar />);
  await act(async () => {});
  return bridge;
}

const content = () => document.querySelector('.ticker-content')!.textContent;

describe('TickerBar', () => {
  beforeEach(() => {
    vi.useFakeTimers();
    vi.setSystemTime(new Date('2026-06-20T12:00:00Z'));
    vi.spyOn(console, 'log').mockImplementation(() => {});
  });
  afterEach(() => vi.restoreAllMocks());

  it('shows the first live match with "+" the others, a missing score as 0, spoiler-free or not', async () => {
    useSpoilerStore.setState({ spoilerFree: true });
    const live = [aMatch({ status: 'LIVE', homeScore: 2, awayScore: null }), aMatch({ status: 'LIVE' }), aMatch({ status: 'LIVE' })];
    await renderTicker({ live, today: live, nextMatch: null });
    expect(content()).toBe('巴西 2-0 摩洛哥+2');
    expect(console.log).toHaveBeenCalledWith('[kickdesk] TickerBar mounted');
  });

  it('counts down to the next match every second, then says it is about to start', async () => {
    const next = aMatch({ utcKickoff: '2026-06-21T14:03:04Z' });
    await renderTicker({ live: [], today: [], nextMatch: next });
    expect(content()).toBe('26:03:04巴西 vs 摩洛哥');
    await act(async () => {
      vi.advanceTimersByTime(1_000);
    });
    expect(content()).toBe('26:03:03巴西 vs 摩洛哥');
    vi.setSystemTime(new Date('2026-06-21T14:03:04Z'));
    await act(async () => {
      vi.advanceTimersByTime(1_000);
    });
    expect(content()).toBe('即将开始巴西 vs 摩洛哥');
  });

  it('keeps the last overview when a refresh fails and shows "暂无比赛" without one', async () => {
    const answers: (() => Overview)[] = [
      () => ({ live: [], today: [], nextMatch: null }),
      () => {
        throw { code: 'DATABASE_ERROR', message: 'x' };
      },
    ];
    await renderTicker(() => answers.shift()!());
    expect(content()).toBe('暂无比赛');
    await act(async () => {
      vi.advanceTimersByTime(15_000);
    });
    expect(content()).toBe('暂无比赛');
  });

  it('drags only on the primary button alone, and the cross hides without dragging', async () => {
    const bridge = await renderTicker({ live: [], today: [], nextMatch: null });
    const bar = document.querySelector('.ticker-bar')!;
    const press = (target: Element, buttons: number) =>
      act(() => {
        target.dispatchEvent(new MouseEvent('mousedown', { buttons, bubbles: true }));
      });
    press(bar, 2);
    press(bar, 3);
    expect(bridge.invoke).not.toHaveBeenCalledWith('window|start_dragging', {});
    press(bar, 1);
    expect(bridge.invoke).toHaveBeenCalledWith('window|start_dragging', {});
    bridge.invoke.mockClear();
    const cross = screen.getByRole('button', { name: '隐藏悬浮条' });
    press(cross, 1);
    act(() => cross.click());
    expect(bridge.invoke).toHaveBeenCalledWith('window|hide', {});
    expect(bridge.invoke).not.toHaveBeenCalledWith('window|start_dragging', {});
  });
});
