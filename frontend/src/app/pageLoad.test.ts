import { afterEach, describe, expect, it, vi } from 'vitest';
import { installFakeBridge } from '../test/fakeBridge';
import { choosePageMode, openStartRoute, requestShowAtLoad } from './pageLoad';

describe('choosePageMode', () => {
  it.each([
    ['#ticker', 1330, 830, 'ticker'],
    ['', 280, 44, 'ticker'],
    ['', 320, 90, 'ticker'],
    ['', 321, 90, 'main'],
    ['', 320, 91, 'main'],
    ['', 1330, 830, 'main'],
    ['', 0, 0, 'main'],
    ['#ticker', 0, 0, 'ticker'],
  ])('hash %j at %dx%d', (hash, width, height, mode) => {
    expect(choosePageMode({ hash }, width, height)).toBe(mode);
  });
});

describe('openStartRoute', () => {
  it.each([
    ['/', '', '', '/overview'],
    ['/index.html', '', '', '/overview'],
    ['/index.html', '?x=1', '#top', '/overview?x=1#top'],
    ['/scores', '', '', null],
    ['/overview', '', '', null],
  ])('%s%s%s', (pathname, search, hash, replaced) => {
    const history = { replaceState: vi.fn() };
    openStartRoute({ pathname, search, hash }, history);
    if (replaced === null) expect(history.replaceState).not.toHaveBeenCalled();
    else expect(history.replaceState).toHaveBeenCalledWith(null, '', replaced);
  });
});

describe('requestShowAtLoad', () => {
  const setVisibility = (state: DocumentVisibilityState) => {
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => state });
    document.dispatchEvent(new Event('visibilitychange'));
  };
  afterEach(() => setVisibility('visible'));

  const showsAfter = (hideAtMs: number | null, startsHidden = false) => {
    vi.useFakeTimers();
    const bridge = installFakeBridge({ 'window|show': () => null }, 'ticker');
    setVisibility(startsHidden ? 'hidden' : 'visible');
    requestShowAtLoad();
    if (hideAtMs !== null) {
      vi.advanceTimersByTime(hideAtMs);
      setVisibility('hidden');
    }
    vi.advanceTimersByTime(10_000);
    return bridge.invoke.mock.calls.filter(([cmd]) => cmd === 'window|show').length;
  };

  it.each([
    ['never hidden', null, false, 3],
    ['hidden before the second request', 100, false, 1],
    ['hidden between the second and the third', 1_000, false, 2],
    ['hidden before the page ran', null, true, 0],
  ])('%s', (_, hideAtMs, startsHidden, requests) => {
    expect(showsAfter(hideAtMs, startsHidden)).toBe(requests);
  });
});
