import { describe, expect, it } from 'vitest';
import { aMatch } from '../../test/matches';
import { teamNameFrom } from '../../components/teamNameLookup';
import { describeFocusMatch, focusMatchForTeam } from './focusMatch';
import { groupShown } from './groupShown';

const teamName = teamNameFrom([
  { code: 'BRA', nameZh: '巴西', nameEn: 'Brazil', group: 'C' },
  { code: 'MAR', nameZh: '摩洛哥', nameEn: 'Morocco', group: 'C' },
]);

describe('focusMatchForTeam', () => {
  const finishedEarly = aMatch({ home: 'BRA', status: 'FINISHED', utcKickoff: '2026-06-13T22:00:00Z', homeScore: 2, awayScore: 0 });
  const finishedLate = aMatch({ away: 'bra', home: 'SCO', status: 'FINISHED', utcKickoff: '2026-06-24T22:00:00Z', homeScore: 1, awayScore: 3 });
  const scheduledLate = aMatch({ home: 'BRA', status: 'SCHEDULED', utcKickoff: '2026-06-30T20:00:00Z' });
  const scheduledSoon = aMatch({ away: 'BRA', home: 'HAI', status: 'SCHEDULED', utcKickoff: '2026-06-19T00:30:00Z' });
  const live = aMatch({ home: 'BRA', status: 'LIVE', utcKickoff: '2026-06-25T20:00:00Z' });
  const postponed = aMatch({ home: 'BRA', status: 'POSTPONED' });
  const otherTeam = aMatch({ home: 'ARG', away: 'ALG', status: 'LIVE' });

  it.each([
    ['a live match comes first', [finishedEarly, scheduledSoon, live, otherTeam], live],
    ['else the scheduled one kicking off first', [scheduledLate, finishedLate, scheduledSoon], scheduledSoon],
    ['else the latest finished one, found with any case of the code', [finishedLate, finishedEarly], finishedLate],
    ['a postponed match is never the focus', [postponed, otherTeam], null],
    ['no match of the team', [otherTeam], null],
  ])('%s', (_case, matches, expected) => {
    expect(focusMatchForTeam(matches, 'BRA')).toBe(expected);
  });
});

describe('describeFocusMatch', () => {
  it.each([
    ['live, followed team at home', aMatch({ status: 'LIVE', homeScore: 1, awayScore: 0 }), false, '进行中 1-0 vs 摩洛哥'],
    ['finished, followed team away: the score stays home-away', aMatch({ home: 'MAR', away: 'BRA', status: 'FINISHED', homeScore: 0, awayScore: 2 }), false, '完场 0-2 vs 摩洛哥'],
    ['finished in spoiler-free mode leaves out the score', aMatch({ status: 'FINISHED', homeScore: 3, awayScore: 3 }), true, '完场 vs 摩洛哥'],
    ['live without scores yet', aMatch({ status: 'LIVE' }), false, '进行中 vs 摩洛哥'],
    ['scheduled shows the kick-off time', aMatch({ beijingKickoff: '2026-06-21 03:00' }), false, '03:00 vs 摩洛哥'],
    ['a kick-off text without a blank shows whole', aMatch({ beijingKickoff: 'TBD' }), false, 'TBD vs 摩洛哥'],
    ['an opponent without a stored name shows its code', aMatch({ away: 'W73' }), false, '03:00 vs W73'],
  ])('%s', (_case, match, spoilerFree, text) => {
    expect(describeFocusMatch(match, 'BRA', teamName, spoilerFree)).toBe(text);
  });
});

describe('groupShown', () => {
  const standings = [
    { group: 'A', rows: [] },
    { group: 'C', rows: [] },
  ];

  it.each([
    ['no standings', [], aMatch({ group: 'C' }), [], null],
    ["the next match's group", standings, aMatch({ group: 'C' }), [], standings[1]],
    ["a knockout next match falls back to today's first group", standings, aMatch({ group: '' }), [aMatch({ group: 'C' })], standings[1]],
    ['a knockout next match and no match today shows the first group', standings, aMatch({ group: '' }), [], standings[0]],
    ['a group without a table shows the first group', standings, aMatch({ group: 'L' }), [], standings[0]],
  ])('%s', (_case, list, next, today, expected) => {
    expect(groupShown(list, next, today)).toBe(expected);
  });
});
