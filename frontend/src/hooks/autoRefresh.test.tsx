import { act, renderHook } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { installFakeBridge } from '../test/fakeBridge';
import { autoRefresh } from './autoRefresh';

function controlledLoader() {
  const pending: { resolve: () => void; reject: (reason: unknown) => void }[] = [];
  const loader = vi.fn(
    () =>
      new Promise<void>((resolve, reject) => {
        pending.push({ resolve, reject });
      }),
  );
  return { loader, pending };
}

describe('autoRefresh', () => {
  beforeEach(() => {
    vi.useFakeTimers();
    vi.setSystemTime(new Date('2026-06-20T12:00:00Z'));
  });
  afterEach(() => vi.useRealTimers());

  it('runs at mount and every period, reporting each run', async () => {
    const loader = vi.fn(async () => {});
    const { result } = renderHook(() => autoRefresh(loader, 30_000));
    expect(loader).toHaveBeenCalledTimes(1);
    expect(result.current.refreshing).toBe(true);
    await act(async () => {});
    expect(result.current.refreshing).toBe(false);
    expect(result.current.lastRefreshedAt).toBe(Date.parse('2026-06-20T12:00:00Z'));
    await act(async () => {
      vi.advanceTimersByTime(30_000);
    });
    expect(loader).toHaveBeenCalledTimes(2);
    expect(result.current.lastRefreshedAt).toBe(Date.parse('2026-06-20T12:00:30Z'));
  });

  it('lets runs overlap: each ends by clearing refreshing and stamping its end', async () => {
    const { loader, pending } = controlledLoader();
    const { result } = renderHook(() => autoRefresh(loader, 30_000));
    let manual!: Promise<void>;
    act(() => {
      manual = result.current.refreshNow();
    });
    expect(loader).toHaveBeenCalledTimes(2);
    vi.setSystemTime(new Date('2026-06-20T12:00:05Z'));
    await act(async () => {
      pending[1].resolve();
      await manual;
    });
    expect(result.current.refreshing).toBe(false);
    expect(result.current.lastRefreshedAt).toBe(Date.parse('2026-06-20T12:00:05Z'));
    vi.setSystemTime(new Date('2026-06-20T12:00:09Z'));
    await act(async () => pending[0].reject(new Error('offline')));
    expect(result.current.lastRefreshedAt).toBe(Date.parse('2026-06-20T12:00:09Z'));
  });

  it('uses the most recent loader the page supplied', async () => {
    const first = vi.fn(async () => {});
    const second = vi.fn(async () => {});
    const { rerender } = renderHook(({ loader }) => autoRefresh(loader, 30_000), { initialProps: { loader: first } });
    rerender({ loader: second });
    await act(async () => {
      vi.advanceTimersByTime(30_000);
    });
    expect(first).toHaveBeenCalledTimes(1);
    expect(second).toHaveBeenCalledTimes(1);
  });

  it('runs on each event and stops timer and listeners at unmount', async () => {
    const bridge = installFakeBridge();
    const loader = vi.fn(async () => {});
    const { unmount } = renderHook(() => autoRefresh(loader, 30_000, ['schedule-ready', 'other']));
    await act(async () => bridge.emit('schedule-ready', null));
    await act(async () => bridge.emit('other', null));
    expect(loader).toHaveBeenCalledTimes(3);
    unmount();
    expect(bridge.listenerCount('schedule-ready')).toBe(0);
    expect(bridge.listenerCount('other')).toBe(0);
    await act(async () => {
      vi.advanceTimersByTime(90_000);
      bridge.emit('schedule-ready', null);
    });
    expect(loader).toHaveBeenCalledTimes(3);
  });
});
