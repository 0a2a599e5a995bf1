import { act, render, screen } from '@testing-library/react';
import { MemoryRouter } from 'react-router';
import { describe, expect, it } from 'vitest';
import type { Match } from '../../api/types';
import { KitProvider } from '../../app/KitProvider';
import { installFakeBridge } from '../../test/fakeBridge';
import { deferred } from '../../test/deferred';
import { aMatch } from '../../test/matches';
import ScoresPage from './ScoresPage';

const finished = aMatch({ home: 'BRA', away: 'MAR', status: 'FINISHED', homeScore: 2, awayScore: 1 });
const live = aMatch({ home: 'FRA', away: 'SEN', status: 'LIVE', homeScore: 0, awayScore: 0 });
const TEAMS = [{ code: 'BRA', nameZh: '巴西', nameEn: 'Brazil', group: 'C' }];

function showPage(refresh: () => Promise<unknown>, schedule: () => Match[]) {
  const bridge = installFakeBridge({ get_teams: () => TEAMS, get_schedule: schedule, refresh_scores: refresh });
  render(
    <KitProvider theme="dark">
      <MemoryRouter>
        <ScoresPage />
      </MemoryRouter>
    </KitProvider>,
  );
  return bridge;
}

describe('ScoresPage', () => {
  it('shows the stored matches while the live feed has not answered', async () => {
    showPage(() => new Promise(() => {}), () => [finished]);
    expect(await screen.findByText('巴西')).toBeInTheDocument();
    expect(screen.getByText('全部 1')).toBeInTheDocument();
    expect(screen.getByText('已结束 1')).toBeInTheDocument();
  });

  it.each([
    ['has refreshed it', (feed: ReturnType<typeof deferred>) => feed.resolve(1)],
    ['has failed', (feed: ReturnType<typeof deferred>) => feed.reject(new Error('offline'))],
  ])('reads the stored schedule again once the feed %s', async (_, settle) => {
    const feed = deferred();
    let stored = [finished];
    const bridge = showPage(() => feed.promise, () => stored);
    expect(await screen.findByText('全部 1')).toBeInTheDocument();
    stored = [finished, live];
    await act(async () => settle(feed));
    expect(await screen.findByText('进行中 1')).toBeInTheDocument();
    expect(screen.getByText('全部 2')).toBeInTheDocument();
    const commands = bridge.invoke.mock.calls.map(([command]) => command).filter((command) => command !== 'get_teams');
    expect(commands).toEqual(['get_schedule', 'refresh_scores', 'get_schedule']);
  });
});
