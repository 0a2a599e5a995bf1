import { render } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import type { Match } from '../../api/types';
import { teamNameFrom } from '../../components/teamNameLookup';
import { aMatch } from '../../test/matches';
import { BracketMatchCard } from './BracketMatchCard';

const teamName = teamNameFrom([
  { code: 'ESP', nameZh: '西班牙', nameEn: 'Spain', group: 'H' },
  { code: 'ARG', nameZh: '阿根廷', nameEn: 'Argentina', group: 'J' },
]);

const GREEN = 'var(--wc-green)';
const SECONDARY = 'var(--text-secondary)';
const MUTED = 'var(--text-muted)';
const PRIMARY = 'var(--text-primary)';

function sides() {
  return [...document.querySelectorAll<HTMLElement>('.bracket-team-row')].map((row) => {
    const name = row.querySelector<HTMLElement>('.bracket-team-name')!;
    const score = row.querySelector<HTMLElement>('.bracket-team-score')!;
    return { name: name.textContent, nameColor: name.style.color, score: score.textContent, scoreColor: score.style.color };
  });
}

const knockout = (fields: Partial<Match>) => aMatch({ stage: 'final', group: '', home: 'ESP', away: 'ARG', ...fields });

describe('BracketMatchCard', () => {
  it.each<[string, Partial<Match>, boolean, [string, string, string, string][]]>([
    ['a decided match marks the higher score', { status: 'FINISHED', homeScore: 1, awayScore: 0 }, false,
      [['西班牙', PRIMARY, '1', GREEN], ['阿根廷', SECONDARY, '0', SECONDARY]]],
    ['the state is not consulted: a side leading a live match wins', { status: 'LIVE', homeScore: 0, awayScore: 2 }, false,
      [['西班牙', SECONDARY, '0', SECONDARY], ['阿根廷', PRIMARY, '2', GREEN]]],
    ['a level score marks nobody', { status: 'FINISHED', homeScore: 1, awayScore: 1 }, false,
      [['西班牙', SECONDARY, '1', SECONDARY], ['阿根廷', SECONDARY, '1', SECONDARY]]],
    ['spoiler-free mode masks a decided final on both sides', { status: 'FINISHED', homeScore: 1, awayScore: 0 }, true,
      [['西班牙', SECONDARY, '·', MUTED], ['阿根廷', SECONDARY, '·', MUTED]]],
    ['a score not yet known is "?", masked or not', { homeScore: null, awayScore: null }, true,
      [['西班牙', SECONDARY, '?', MUTED], ['阿根廷', SECONDARY, '?', MUTED]]],
    ['one known score does not decide', { status: 'FINISHED', homeScore: 2, awayScore: null }, false,
      [['西班牙', SECONDARY, '2', SECONDARY], ['阿根廷', SECONDARY, '?', MUTED]]],
  ])('%s', (_case, fields, spoilerFree, expected) => {
    render(<BracketMatchCard match={knockout(fields)} teamName={teamName} spoilerFree={spoilerFree} final />);
    expect(sides()).toEqual(
      expected.map(([name, nameColor, score, scoreColor]) => ({ name, nameColor, score, scoreColor })),
    );
  });

  it('shows a slot without a stored team by its code with an empty flag box', () => {
    render(<BracketMatchCard match={knockout({ stage: 'semi', home: 'W101' })} teamName={teamName} spoilerFree={false} final={false} />);
    const home = document.querySelector('.bracket-team-row')!;
    expect(home.querySelector('.flag-empty')).not.toBeNull();
    expect(home.querySelector('img')).toBeNull();
    expect(sides()[0]).toMatchObject({ name: 'W101', score: '?' });
  });

  it.each([
    [true, ['bracket-card', 'bracket-card-final'], 'MetLife Stadium'],
    [false, ['bracket-card'], null],
  ])('final %s: box %j with venue %j', (final, classes, venue) => {
    render(<BracketMatchCard match={knockout({})} teamName={teamName} spoilerFree={false} final={final} />);
    expect([...document.querySelector('.bracket-card')!.classList]).toEqual(classes);
    expect(document.querySelector('.bracket-venue')?.textContent ?? null).toBe(venue);
  });
});
