import { act, render, screen, within } from '@testing-library/react';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import type { Match } from '../api/types';
import { ScheduleRow } from '../pages/schedule/ScheduleRow';
import { useSpoilerStore } from '../stores/spoilerStore';
import { aMatch } from '../test/matches';
import { HeroMatchCard } from './HeroMatchCard';
import { MatchCard } from './MatchCard';
import { teamNameFrom } from './teamNameLookup';

const teamName = teamNameFrom([
  { code: 'BRA', nameZh: '巴西', nameEn: 'Brazil', group: 'C' },
  { code: 'MAR', nameZh: '摩洛哥', nameEn: 'Morocco', group: 'C' },
]);

const setSpoilerFree = (spoilerFree: boolean) => act(() => useSpoilerStore.setState({ spoilerFree }));

/** The class that gives the element its text colour. */
const toneOf = (cell: Element) => [...cell.classList].find((name) => name.startsWith('tone-') || name === 'muted');

function cardScores() {
  return [...document.querySelectorAll<HTMLElement>('.team-score-value')].map((cell) => ({
    text: cell.textContent,
    color: toneOf(cell),
  }));
}

function cardNameColors() {
  return [...document.querySelectorAll<HTMLElement>('.team-score-name')].map(toneOf);
}

const PRIMARY = 'tone-primary';
const MUTED = 'muted';
const GREEN = 'tone-green';
const DIMMED = 'tone-secondary';

describe('MatchCard', () => {
  beforeEach(() => setSpoilerFree(false));

  it.each<[string, Partial<Match>, { text: string; color: string }[], string[]]>([
    ['finished 2-1: home green, away dimmed', { status: 'FINISHED', homeScore: 2, awayScore: 1 }, [{ text: '2', color: GREEN }, { text: '1', color: PRIMARY }], [PRIMARY, DIMMED]],
    ['finished 2-2: no winner, nobody dimmed', { status: 'FINISHED', homeScore: 2, awayScore: 2 }, [{ text: '2', color: PRIMARY }, { text: '2', color: PRIMARY }], [PRIMARY, PRIMARY]],
    ['live 1-0: home green, nobody dimmed', { status: 'LIVE', homeScore: 1, awayScore: 0 }, [{ text: '1', color: GREEN }, { text: '0', color: PRIMARY }], [PRIMARY, PRIMARY]],
    ['live without scores: muted dashes', { status: 'LIVE' }, [{ text: '—', color: MUTED }, { text: '—', color: MUTED }], [PRIMARY, PRIMARY]],
  ])('%s', (_case, fields, scores, names) => {
    render(<MatchCard match={aMatch(fields)} teamName={teamName} />);
    expect(cardScores()).toEqual(scores);
    expect(cardNameColors()).toEqual(names);
  });

  it('masks known scores at once when spoiler-free mode is turned on, a 0 included', () => {
    render(<MatchCard match={aMatch({ status: 'FINISHED', homeScore: 0, awayScore: 3 })} teamName={teamName} />);
    expect(cardScores().map((score) => score.text)).toEqual(['0', '3']);
    setSpoilerFree(true);
    expect(cardScores()).toEqual([
      { text: '·', color: MUTED },
      { text: '·', color: MUTED },
    ]);
    expect(cardNameColors()).toEqual([PRIMARY, PRIMARY]);
  });

  it('labels a knockout match by its stage and acts as a button when it has an action', () => {
    const onClick = vi.fn();
    render(<MatchCard match={aMatch({ group: '', stage: 'quarter', venue: '' })} teamName={teamName} onClick={onClick} />);
    expect(screen.getByText('1/4 决赛 · 03:00')).toBeInTheDocument();
    const card = screen.getByRole('button');
    card.focus();
    act(() => {
      card.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', bubbles: true }));
    });
    expect(onClick).toHaveBeenCalledTimes(1);
  });
});

describe('HeroMatchCard', () => {
  it.each([
    [false, '2 - 1'],
    [true, 'VS'],
  ])('spoiler-free %s shows %j', (spoilerFree, text) => {
    const match = aMatch({ status: 'LIVE', homeScore: 2, awayScore: 1 });
    render(<HeroMatchCard match={match} live teamName={teamName} spoilerFree={spoilerFree} onClick={() => {}} />);
    const centre = document.querySelector<HTMLElement>('.hero-centre')!;
    expect(centre.firstElementChild!.textContent).toBe(text);
    expect(within(centre).getByText('进行中')).toBeInTheDocument();
  });
});

describe('ScheduleRow', () => {
  function renderRow(fields: Partial<Match>, spoilerFree: boolean) {
    render(
      <table>
        <tbody>
          <ScheduleRow match={aMatch(fields)} teamName={teamName} spoilerFree={spoilerFree} />
        </tbody>
      </table>,
    );
    const cells = screen.getAllByRole('cell');
    return { time: cells[0].textContent, score: cells[3].textContent };
  }

  it.each<[string, Partial<Match>, boolean, { time: string; score: string }]>([
    ['finished, scores shown', { status: 'FINISHED', homeScore: 2, awayScore: 1 }, false, { time: '03:002026-06-21', score: '2 - 1完场' }],
    ['finished, spoiler-free', { status: 'FINISHED', homeScore: 2, awayScore: 1 }, true, { time: '03:002026-06-21', score: '··' }],
    ['live, scores shown', { status: 'LIVE', homeScore: 1, awayScore: 0 }, false, { time: '进行中2026-06-21', score: '1 - 0LIVE' }],
    ['live, spoiler-free: the kick-off time stands in the score column', { status: 'LIVE', homeScore: 1, awayScore: 0 }, true, { time: '进行中2026-06-21', score: '03:00' }],
    ['scheduled', {}, false, { time: '03:002026-06-21', score: '03:00' }],
    ['a kick-off text without a time', { beijingKickoff: '2026-06-21' }, false, { time: '--:--2026-06-21', score: 'VS' }],
  ])('%s', (_case, fields, spoilerFree, expected) => {
    expect(renderRow(fields, spoilerFree)).toEqual(expected);
  });
});

describe('SpoilerStore', () => {
  it.each([
    ['true', true],
    ['TRUE', false],
    ['1', false],
    [null, false],
  ])('starts %j as %s and writes the switch back', async (stored, expected) => {
    if (stored !== null) window.localStorage.setItem('spoiler_free', stored);
    vi.resetModules();
    const { useSpoilerStore: fresh } = await import('../stores/spoilerStore');
    expect(fresh.getState().spoilerFree).toBe(expected);
    fresh.getState().toggle();
    expect(window.localStorage.getItem('spoiler_free')).toBe(String(!expected));
  });
});
