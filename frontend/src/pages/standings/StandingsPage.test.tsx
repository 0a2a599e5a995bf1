import { render, screen, waitFor } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import type { GroupStanding } from '../../api/types';
import { installFakeBridge } from '../../test/fakeBridge';
import StandingsPage from './StandingsPage';

const GROUPS = 'ABCDEFGHIJKL'.split('');

const standings: GroupStanding[] = GROUPS.map((group) => ({
  group,
  rows: [1, 2, 3, 4].map((n) => ({
    teamCode: `${group}${n}`,
    played: 0,
    win: 0,
    draw: 0,
    loss: 0,
    gf: 0,
    ga: 0,
    gd: 0,
    points: 0,
  })),
}));

const tables = () => [...document.querySelectorAll('.group-card')].map((card) => card.id);
const grid = () => document.querySelector('.standings-grid')!;

describe('StandingsPage', () => {
  it('shows its bar with a first few groups at once, then the other groups frame by frame', async () => {
    installFakeBridge({ get_teams: () => [], get_standings: () => standings });
    render(<StandingsPage />);

    await screen.findByText('A 组');
    // the bar jumps to every group, while the tables are still coming
    expect(screen.getAllByRole('button', { name: /^[A-L]$/ })).toHaveLength(GROUPS.length);
    expect(tables().length).toBeLessThan(GROUPS.length);
    expect(grid()).toHaveAttribute('aria-busy', 'true');

    await waitFor(() => expect(tables()).toEqual(GROUPS.map((group) => `group-${group}`)));
    expect(grid()).not.toHaveAttribute('aria-busy');
  });
});
