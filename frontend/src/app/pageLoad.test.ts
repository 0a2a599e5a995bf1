import { describe, expect, it, vi } from 'vitest';
import { choosePageMode, startAtRoot } from './pageLoad';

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

describe('startAtRoot', () => {
  it.each([
    ['/index.html', '', '', '/'],
    ['/index.html', '?x=1', '#top', '/?x=1#top'],
    ['/scores', '', '', null],
    ['/', '', '', null],
  ])('%s%s%s', (pathname, search, hash, replaced) => {
    const history = { replaceState: vi.fn() };
    startAtRoot({ pathname, search, hash }, history);
    if (replaced === null) expect(history.replaceState).not.toHaveBeenCalled();
    else expect(history.replaceState).toHaveBeenCalledWith(null, '', replaced);
  });
});
