import { describe, expect, it } from 'vitest';
import { backfillDue, BACKFILL_MIN_GAP_MS, readBackfillStamp, writeBackfillStamp, type BackfillInputs } from './backfillStamp';

const NOW = Date.parse('2026-06-21T12:00:00Z');
const DUE: BackfillInputs = { tokenSet: true, overdueCount: 1, inFlight: false, stamp: 0, now: NOW };

describe('backfillDue', () => {
  it.each<[string, Partial<BackfillInputs>, boolean]>([
    ['with a token and an overdue pick', {}, true],
    ['while the token is undecided', { tokenSet: null }, false],
    ['without a token', { tokenSet: false }, false],
    ['without an overdue pick', { overdueCount: 0 }, false],
    ['while one is in flight', { inFlight: true }, false],
    ['89 s after the last one', { stamp: NOW - BACKFILL_MIN_GAP_MS + 1_000 }, false],
    ['90 s after the last one', { stamp: NOW - BACKFILL_MIN_GAP_MS }, true],
    ['when the last one is stamped ahead of the clock', { stamp: NOW + 60_000 }, true],
  ])('%s: %s', (_, inputs, due) => {
    expect(backfillDue({ ...DUE, ...inputs })).toBe(due);
  });
});

describe('the stamp in local storage', () => {
  it('reads back what was written', () => {
    writeBackfillStamp(NOW);
    expect(window.localStorage.getItem('fd_backfill_at')).toBe(String(NOW));
    expect(readBackfillStamp()).toBe(NOW);
  });

  it.each([
    ['missing', null],
    ['not a number', 'soon'],
  ])('counts as 0 when %s, so it holds nothing back', (_, text) => {
    if (text !== null) window.localStorage.setItem('fd_backfill_at', text);
    expect(readBackfillStamp()).toBe(0);
    expect(backfillDue({ ...DUE, stamp: readBackfillStamp() })).toBe(true);
  });
});
