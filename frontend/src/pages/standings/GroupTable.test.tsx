import { render, screen } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import type { Standing } from '../../api/types';
import { goalDifference } from '../../components/standingMarks';
import { teamNameFrom } from '../../components/teamNameLookup';
import { GroupTable } from './GroupTable';

const row = (teamCode: string, gd: number, points: number): Standing => ({
  teamCode,
  played: 3,
  win: 0,
  draw: 0,
  loss: 0,
  gf: 4,
  ga: 4 - gd,
  gd,
  points,
});

describe('goalDifference', () => {
  it.each([
    [0, '0', 'var(--text-muted)'],
    [3, '+3', 'var(--wc-green)'],
    [-2, '-2', 'var(--wc-red)'],
  ])('%d shows %j in %s', (gd, text, color) => {
    expect(goalDifference(gd)).toEqual({ text, color });
  });
});

describe('GroupTable', () => {
  it('marks places 1 and 2 only, in the order given, under the group anchor', () => {
    const teamName = teamNameFrom([{ code: 'BRA', nameZh: '巴西', nameEn: 'Brazil', group: 'C' }]);
    render(
      <GroupTable
        standing={{ group: 'C', rows: [row('BRA', 3, 7), row('MAR', 0, 5), row('SCO', -1, 3), row('HAI', -2, 1)] }}
        teamName={teamName}
      />,
    );
    expect(document.getElementById('group-C')).toHaveTextContent('C 组');
    const rows = [...document.querySelectorAll('tbody tr')];
    expect(rows.map((tr) => tr.className)).toEqual(['qual-1', 'qual-2', '', '']);
    expect(rows.map((tr) => (tr.firstElementChild as HTMLElement).style.color)).toEqual([
      'var(--wc-green)',
      'var(--wc-gold)',
      'var(--text-secondary)',
      'var(--text-secondary)',
    ]);
    expect(rows.map((tr) => tr.querySelector('.group-table-gd')!.textContent)).toEqual(['+3', '0', '-1', '-2']);
    // a code without a stored team shows the code itself
    expect(screen.getByText('巴西')).toBeInTheDocument();
    expect(screen.getByText('HAI')).toBeInTheDocument();
    expect(screen.getAllByRole('columnheader').map((th) => th.textContent)).toEqual(['#', '球队', '赛', '胜', '平', '负', '净', '分']);
  });
});
