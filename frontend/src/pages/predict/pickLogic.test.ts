import { describe, expect, it } from 'vitest';
import type { Prediction, PredictionStats } from '../../api/types';
import { aMatch } from '../../test/matches';
import { favoredOutcome, matchToPick, pickLists, predictorTitle, upcomingMatches } from './pickLogic';

const NOW = Date.parse('2026-06-20T12:00:00Z');
const MINUTE = 60_000;
const kickoffBefore = (minutes: number) => new Date(NOW - minutes * MINUTE).toISOString().replace('.000Z', 'Z');

const stats = (fields: Partial<PredictionStats>): PredictionStats => ({
  revealed: 0,
  hits: 0,
  hitRate: 0,
  currentStreak: 0,
  bestStreak: 0,
  pending: 0,
  ...fields,
});

const pending = (matchId: number): Prediction => ({ matchId, pick: 'DRAW', revealed: false, actual: null, correct: null });
const revealed = (matchId: number): Prediction => ({ matchId, pick: 'DRAW', revealed: true, actual: 'DRAW', correct: true });

describe('favoredOutcome', () => {
  it.each([
    [34, 33, 33, 'HOME_WIN'],
    [33, 34, 33, 'DRAW'],
    [20, 30, 50, 'AWAY_WIN'],
    // ties go to the home win, then to the draw
    [33, 33, 33, 'HOME_WIN'],
    [40, 20, 40, 'HOME_WIN'],
    [40, 40, 20, 'HOME_WIN'],
    [20, 40, 40, 'DRAW'],
  ])('home %i, draw %i, away %i favours %s', (homeWinProb, drawProb, awayWinProb, favored) => {
    expect(favoredOutcome({ matchId: 1, homeWinProb, drawProb, awayWinProb })).toBe(favored);
  });
});

describe('predictorTitle', () => {
  it.each([
    [stats({ bestStreak: 3, revealed: 20, hitRate: 10 }), '连胜达人'],
    [stats({ bestStreak: 2, revealed: 10, hitRate: 90 }), '资深球迷'],
    [stats({ revealed: 5, hitRate: 60 }), '神预测'],
    [stats({ revealed: 5, hitRate: 59 }), '民间预测家'],
    [stats({ revealed: 2, hitRate: 100 }), '民间预测家'],
    [stats({ revealed: 3, hitRate: 66 }), '神预测'],
    [null, '民间预测家'],
  ])('%o is "%s"', (record, title) => {
    expect(predictorTitle(record)).toBe(title);
  });
});

describe('the derived lists', () => {
  it('offers only scheduled matches that kick off after now, in list order', () => {
    const later = aMatch({ utcKickoff: '2026-06-21T01:00:00Z' });
    const soon = aMatch({ utcKickoff: '2026-06-20T19:00:00Z' });
    const list = [
      later,
      aMatch({ utcKickoff: kickoffBefore(0) }),
      aMatch({ utcKickoff: '2026-06-20T16:00:00Z', status: 'POSTPONED' }),
      aMatch({ utcKickoff: '2026-06-20T16:00:00Z', status: 'LIVE' }),
      soon,
    ];
    expect(upcomingMatches(list, NOW)).toEqual([later, soon]);
  });

  it('counts a pending pick overdue only once its match kicked off more than three hours ago', () => {
    const fresh = aMatch({ utcKickoff: kickoffBefore(179) });
    const edge = aMatch({ utcKickoff: kickoffBefore(180) });
    const overdue = aMatch({ utcKickoff: kickoffBefore(181) });
    const done = aMatch({ utcKickoff: kickoffBefore(600), status: 'FINISHED' });
    const predictions = new Map([fresh, edge, overdue].map((match) => [match.id, pending(match.id)]));
    predictions.set(done.id, revealed(done.id));
    const lists = pickLists([fresh, edge, done, overdue], predictions, NOW);
    expect(lists.pending).toEqual([overdue, edge, fresh]);
    expect(lists.overdue).toEqual([overdue]);
    expect(lists.revealed).toEqual([done]);
  });

  it('orders revealed picks latest first and leaves unpicked matches out', () => {
    const first = aMatch({ utcKickoff: '2026-06-12T19:00:00Z', status: 'FINISHED' });
    const second = aMatch({ utcKickoff: '2026-06-13T19:00:00Z', status: 'FINISHED' });
    const unpicked = aMatch({ utcKickoff: '2026-06-14T19:00:00Z', status: 'FINISHED' });
    const predictions = new Map([first, second].map((match) => [match.id, revealed(match.id)]));
    expect(pickLists([first, second, unpicked], predictions, NOW)).toEqual({ revealed: [second, first], pending: [], overdue: [] });
  });
});

describe('matchToPick', () => {
  const upcoming = [aMatch(), aMatch(), aMatch()];

  it('steps through the upcoming matches with "换一场" and wraps back to the first', () => {
    expect([0, 1, 2, 3].map((counter) => matchToPick(upcoming, counter))).toEqual([...upcoming, upcoming[0]]);
  });

  it('offers nothing without upcoming matches', () => {
    expect(matchToPick([], 4)).toBeNull();
  });
});
