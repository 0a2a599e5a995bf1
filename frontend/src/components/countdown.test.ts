import { describe, expect, it } from 'vitest';
import { formatCountdown } from './countdown';

const HOUR = 3_600_000;

describe('formatCountdown', () => {
  it.each([
    [100 * HOUR, '100 : 00 : 00', '100:00:00'],
    [26 * HOUR + 3 * 60_000 + 4_000, '26 : 03 : 04', '26:03:04'],
    [999, '00 : 00 : 00', '00:00:00'],
    [61_500, '00 : 01 : 01', '00:01:01'],
    [0, '即将开始', '即将开始'],
    [-5_000, '即将开始', '即将开始'],
  ])('%d ms', (milliseconds, overview, ticker) => {
    expect(formatCountdown(milliseconds, 'overview')).toBe(overview);
    expect(formatCountdown(milliseconds, 'ticker')).toBe(ticker);
  });
});
