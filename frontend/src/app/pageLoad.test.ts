import { describe, expect, it } from 'vitest';
import { choosePageMode } from './pageLoad';

describe('choosePageMode', () => {
  it.each([
    ['#ticker', 1330, 830, 'ticker'],
    ['', 280, 44, 'ticker'],
    ['', 320, 90, 'ticker'],
    ['', 321, 90, 'main'],
    ['', 320, 91, 'main'],
    ['', 1330, 830, 'main'],
  ])('hash %j at %dx%d', (hash, width, height, mode) => {
    expect(choosePageMode({ hash }, width, height)).toBe(mode);
  });
});
