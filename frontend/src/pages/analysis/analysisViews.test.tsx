import { render } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { aMatch } from '../../test/matches';
import { comparisonWidths } from './comparisonWidths';
import { defaultMatchId } from './defaultMatch';
import { EloBar, eloHomeShare } from './EloBar';
import { FormBadges } from './FormBadges';
import { ProbabilityBar } from './ProbabilityBar';

describe('EloBar', () => {
  it.each([
    [1800, 1500, 87.5],
    [1500, 1900, 8],
    [1500, 1500, 50],
    [1836, 1500, 92],
    [2400, 1500, 92],
    [1500, 1836, 8],
    [1501, 1500, 50.125],
  ])('home %i against away %i fills %f %%', (home, away, share) => {
    expect(eloHomeShare(home, away)).toBe(share);
  });

  it('draws the home share in green and the rest in blue', () => {
    const { container } = render(<EloBar homeElo={1800} awayElo={1500} />);
    expect(container.querySelector<HTMLElement>('.elo-bar-home')?.style.width).toBe('87.5%');
    expect(container.querySelector<HTMLElement>('.elo-bar-away')?.style.width).toBe('12.5%');
  });
});

describe('ProbabilityBar', () => {
  it.each([
    [7, null],
    [8, '8%'],
    [0, null],
    [100, '100%'],
  ])('a percent of %i shows the text %s', (percent, text) => {
    const { container } = render(<ProbabilityBar label="平局" flag={null} percent={percent} colour="var(--text-muted)" />);
    expect(container.querySelector<HTMLElement>('.probability-bar-fill')?.style.width).toBe(`${percent}%`);
    expect(container.querySelector('.probability-bar-text')?.textContent ?? null).toBe(text);
  });

  it('shows the flag only when given one', () => {
    const withFlag = render(<ProbabilityBar label="巴西胜" flag="BRA" percent={50} colour="var(--wc-green)" />);
    expect(withFlag.container.querySelector('img.flag')).toHaveAttribute('alt', 'BRA');
    withFlag.unmount();
    const without = render(<ProbabilityBar label="平局" flag={null} percent={50} colour="var(--wc-green)" />);
    expect(without.container.querySelector('.flag, .flag-empty')).toBeNull();
  });
});

describe('FormBadges', () => {
  it('gives a win, a draw and a loss their colours, in order', () => {
    const { container } = render(<FormBadges form="胜平负" />);
    const badges = [...container.querySelectorAll('.form-badge')].map((badge) => [badge.textContent, badge.className]);
    expect(badges).toEqual([
      ['胜', 'form-badge form-badge-win'],
      ['平', 'form-badge form-badge-other'],
      ['负', 'form-badge form-badge-loss'],
    ]);
  });

  it.each([[''], [null], [undefined]])('shows "暂无" for %j', (form) => {
    const { container } = render(<FormBadges form={form} />);
    expect(container.textContent).toBe('暂无');
    expect(container.querySelector('.form-badge')).toBeNull();
  });
});

describe('comparisonWidths', () => {
  const row = (home: number, away: number) => ({ label: 'x', home, away });

  it('scales every row by the largest value, rounding halves upward', () => {
    expect(comparisonWidths([row(3, 6), row(9, 0), row(1.5, 2.3)])).toEqual([
      { home: 33, away: 67 },
      { home: 100, away: 0 },
      { home: 17, away: 26 },
    ]);
    expect(comparisonWidths([row(1, 8)])).toEqual([{ home: 13, away: 100 }]);
  });

  it('keeps a scale of at least 1', () => {
    expect(comparisonWidths([row(0, 0), row(0.5, 0.2)])).toEqual([
      { home: 0, away: 0 },
      { home: 50, away: 20 },
    ]);
    expect(comparisonWidths([])).toEqual([]);
  });
});

describe('defaultMatchId', () => {
  const now = Date.parse('2026-06-20T12:00:00Z');
  const finished = aMatch({ id: 11, status: 'FINISHED', utcKickoff: '2026-06-19T19:00:00Z' });
  const started = aMatch({ id: 12, status: 'SCHEDULED', utcKickoff: '2026-06-20T12:00:00Z' });
  const next = aMatch({ id: 13, status: 'SCHEDULED', utcKickoff: '2026-06-20T19:00:00Z' });
  const later = aMatch({ id: 14, status: 'SCHEDULED', utcKickoff: '2026-06-21T19:00:00Z' });

  it.each([
    ['the asked-for match', [finished, next], 11, 11],
    ['the first future scheduled match when none is asked for', [finished, started, next, later], undefined, 13],
    ['the first future scheduled match when the asked one is not listed', [finished, next], 99, 13],
    ['the first match when none lies ahead', [finished, started], undefined, 11],
    ['nothing for an empty list', [], 11, null],
  ])('chooses %s', (_case, matches, asked, chosen) => {
    expect(defaultMatchId(matches, asked, now)).toBe(chosen);
  });
});
