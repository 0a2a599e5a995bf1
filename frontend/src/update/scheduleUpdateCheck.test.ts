import { beforeEach, describe, expect, it, vi } from 'vitest';
import { installFakeBridge } from '../test/fakeBridge';

// The once-per-load flag lives in the module, so each case loads it afresh, as a page load would.
async function freshModules() {
  vi.resetModules();
  const { scheduleUpdateCheck, UPDATE_CHECK_DELAY_MS } = await import('./scheduleUpdateCheck');
  return { scheduleUpdateCheck, UPDATE_CHECK_DELAY_MS };
}

describe('scheduleUpdateCheck', () => {
  beforeEach(() => vi.useFakeTimers());

  it('counts only the first call of a page load and checks silently after 5 s', async () => {
    const bridge = installFakeBridge({ 'updater|check': () => null });
    const { scheduleUpdateCheck, UPDATE_CHECK_DELAY_MS } = await freshModules();
    expect(UPDATE_CHECK_DELAY_MS).toBe(5_000);
    scheduleUpdateCheck();
    scheduleUpdateCheck();
    await vi.advanceTimersByTimeAsync(4_999);
    expect(bridge.invoke).not.toHaveBeenCalled();
    await vi.advanceTimersByTimeAsync(1);
    scheduleUpdateCheck();
    await vi.advanceTimersByTimeAsync(60_000);
    expect(bridge.invoke.mock.calls).toEqual([['updater|check', {}]]);
  });

  it('checks nothing when cancelled first, and a later call does not schedule again', async () => {
    const bridge = installFakeBridge({ 'updater|check': () => null });
    const { scheduleUpdateCheck } = await freshModules();
    const cancel = scheduleUpdateCheck();
    await vi.advanceTimersByTimeAsync(2_000);
    cancel();
    scheduleUpdateCheck();
    await vi.advanceTimersByTimeAsync(60_000);
    expect(bridge.invoke).not.toHaveBeenCalled();
  });
});
