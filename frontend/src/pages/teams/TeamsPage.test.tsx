import { act, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { ConfigProvider } from 'antd';
import { MemoryRouter, Route, Routes, useLocation } from 'react-router';
import { beforeEach, describe, expect, it } from 'vitest';
import type { Match, Team } from '../../api/types';
import { useFavoriteStore } from '../../stores/favoriteStore';
import { installFakeBridge, type FakeBridge } from '../../test/fakeBridge';
import { aMatch } from '../../test/matches';
import TeamsPage from './TeamsPage';

const TEAMS: Team[] = [
  { code: 'FRA', nameZh: '法国', nameEn: 'France', group: 'I' },
  { code: 'BRA', nameZh: '巴西', nameEn: 'Brazil', group: 'C' },
  { code: 'SEN', nameZh: '塞内加尔', nameEn: 'Senegal', group: '' },
];

function deferred<T>() {
  let resolve!: (value: T) => void;
  let reject!: (reason: unknown) => void;
  const promise = new Promise<T>((res, rej) => {
    resolve = res;
    reject = rej;
  });
  return { promise, resolve, reject };
}

function AnalysisProbe() {
  const { state } = useLocation();
  return <div>{`analysis of ${(state as { matchId: number }).matchId}`}</div>;
}

async function renderPage(schedule: (team: string) => Promise<Match[]>, teams = TEAMS): Promise<FakeBridge> {
  const bridge = installFakeBridge({
    get_teams: () => teams,
    get_favorites: () => [],
    add_favorite: () => null,
    get_schedule: ({ filter }) => schedule((filter as { team: string }).team),
  });
  render(
    <ConfigProvider theme={{ token: { motion: false } }}>
      <MemoryRouter initialEntries={['/teams']}>
        <Routes>
          <Route path="/teams" element={<TeamsPage />} />
          <Route path="/analysis" element={<AnalysisProbe />} />
        </Routes>
      </MemoryRouter>
    </ConfigProvider>,
  );
  await screen.findByText(teams[0].nameZh);
  return bridge;
}

const tile = (name: string) => screen.getByText(name).closest<HTMLElement>('.team-card')!;
const drawer = () => document.querySelector<HTMLElement>('.team-drawer .ant-drawer-section');
const drawerTitle = () => drawer()!.querySelector('.team-drawer-title')!.textContent;
const drawerTeams = () => [...drawer()!.querySelectorAll('.team-score-name')].map((name) => name.textContent);

describe('TeamsPage', () => {
  beforeEach(() => useFavoriteStore.setState({ codes: new Set() }));

  it('counts every team, searches, and follows from the star without opening the drawer', async () => {
    const bridge = await renderPage(async () => []);
    const user = userEvent.setup();
    expect(screen.getByText('3 支参赛球队')).toBeInTheDocument();
    expect(within(tile('塞内加尔')).getByText('待定')).toBeInTheDocument();

    const search = (text: string) => fireEvent.change(screen.getByPlaceholderText('搜索球队…'), { target: { value: text } });
    search(' fr');
    expect([...document.querySelectorAll('.team-card-name')].map((name) => name.textContent)).toEqual(['法国']);
    expect(screen.getByText('3 支参赛球队')).toBeInTheDocument();
    search('frx');
    expect(screen.getByText('没有匹配的球队')).toBeInTheDocument();
    search('');

    const star = within(tile('巴西')).getByRole('button', { name: '关注' });
    await user.hover(star);
    await user.hover(star.querySelector('.hover-tooltip-layer')!);
    expect(await screen.findByRole('tooltip', { name: '关注' })).toBeInTheDocument();
    await user.click(star);
    expect(bridge.invoke).toHaveBeenCalledWith('add_favorite', { code: 'BRA' });
    expect(tile('巴西')).toHaveClass('team-card-followed');
    expect(drawer()).toBeNull();
    expect(bridge.invoke).not.toHaveBeenCalledWith('get_schedule', expect.anything());
  });

  it('shows its heading with a first batch of cards at once, then the other cards frame by frame', async () => {
    const teams = Array.from({ length: 48 }, (_, n) => ({ code: `T${n}`, nameZh: `球队${n}`, nameEn: `Team ${n}`, group: 'A' }));
    await renderPage(async () => [], teams);
    const cards = () => document.querySelectorAll('.team-card').length;
    const grid = () => document.querySelector('.teams-grid')!;
    expect(screen.getByText('48 支参赛球队')).toBeInTheDocument();
    expect(screen.getByPlaceholderText('搜索球队…')).toBeInTheDocument();
    expect(cards()).toBeLessThan(teams.length);
    expect(grid()).toHaveAttribute('aria-busy', 'true');

    await waitFor(() => expect(cards()).toBe(teams.length));
    expect(grid()).not.toHaveAttribute('aria-busy');
  });

  it('shows a team’s matches in its drawer, opening the analysis from a card', async () => {
    const brazil = aMatch({ home: 'BRA', away: 'FRA' });
    const bridge = await renderPage(async () => [brazil]);
    const user = userEvent.setup();
    await user.click(tile('巴西'));
    expect(bridge.invoke).toHaveBeenCalledWith('get_schedule', { filter: { team: 'BRA' } });
    await waitFor(() => expect(drawerTeams()).toEqual(['巴西', '法国']));
    expect(drawerTitle()).toBe('巴西C 组');
    await user.click(within(drawer()!).getByRole('button', { name: /AI 分析/ }));
    expect(await screen.findByText(`analysis of ${brazil.id}`)).toBeInTheDocument();
  });

  it('shows "暂无该队赛程" when the team’s schedule fails to load', async () => {
    await renderPage(() => Promise.reject({ code: 'DATABASE_ERROR', message: '数据库错误: locked' }));
    await userEvent.setup().click(tile('法国'));
    expect(await within(drawer()!).findByText('暂无该队赛程')).toBeInTheDocument();
  });

  it.each([
    ['the earlier team answers last', ['BRA', 'FRA']],
    ['the earlier team answers first', ['FRA', 'BRA']],
  ])('shows only the open team’s matches when %s', async (_case, answerOrder) => {
    const answers = { FRA: deferred<Match[]>(), BRA: deferred<Match[]>() };
    await renderPage((team) => answers[team as 'FRA' | 'BRA'].promise);
    const user = userEvent.setup();
    await user.click(tile('法国'));
    await user.click(within(drawer()!).getByRole('button', { name: 'Close' }));
    await user.click(tile('巴西'));
    expect(drawerTitle()).toBe('巴西C 组');

    const matches = { FRA: [aMatch({ home: 'FRA', away: 'SEN' })], BRA: [aMatch({ home: 'BRA', away: 'SEN' })] };
    for (const team of answerOrder as ('FRA' | 'BRA')[]) {
      await act(async () => answers[team].resolve(matches[team]));
    }
    await waitFor(() => expect(drawerTeams()).toEqual(['巴西', '塞内加尔']));
    expect(drawerTitle()).toBe('巴西C 组');
  });
});
