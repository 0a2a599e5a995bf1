import { act, render, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { ConfigProvider } from 'antd';
import { beforeEach, describe, expect, it } from 'vitest';
import { MemoryRouter, Route, Routes, useLocation } from 'react-router';
import type { AppConfig, Match, Prediction } from '../../api/types';
import { KitProvider } from '../../app/KitProvider';
import { useSpoilerStore } from '../../stores/spoilerStore';
import { installFakeBridge } from '../../test/fakeBridge';
import { aMatch } from '../../test/matches';
import PredictPage from './PredictPage';

const HOUR = 3_600_000;
const at = (offsetMs: number) => new Date(Date.now() + offsetMs).toISOString();
const TEAMS = [
  { code: 'BRA', nameZh: '巴西', nameEn: 'Brazil', group: 'C' },
  { code: 'MAR', nameZh: '摩洛哥', nameEn: 'Morocco', group: 'C' },
  { code: 'ESP', nameZh: '西班牙', nameEn: 'Spain', group: 'H' },
  { code: 'URU', nameZh: '乌拉圭', nameEn: 'Uruguay', group: 'H' },
];
const TOKEN_SET: AppConfig[] = [{ key: 'football_data_token', value: '********' }];

interface World {
  matches: Match[];
  predictions: Prediction[];
  config: AppConfig[];
  backfill: () => number;
}

function SettingsProbe() {
  const location = useLocation();
  return <div>{`settings ${JSON.stringify(location.state)}`}</div>;
}

function renderPage(world: World) {
  const bridge = installFakeBridge({
    get_schedule: () => world.matches,
    get_predictions: () => world.predictions,
    get_prediction_stats: () => ({
      revealed: world.predictions.filter((p) => p.revealed).length,
      hits: world.predictions.filter((p) => p.correct).length,
      hitRate: 50,
      currentStreak: 0,
      bestStreak: 1,
      pending: world.predictions.filter((p) => !p.revealed).length,
    }),
    get_all_config: () => world.config,
    get_ai_track_record: () => ({ revealed: 3, hits: 2, hitRate: 66 }),
    get_pick_hints: () => world.matches.map((m) => ({ matchId: m.id, homeWinProb: 30, drawProb: 30, awayWinProb: 40 })),
    get_teams: () => TEAMS,
    backfill_scores: () => world.backfill(),
    save_prediction: ({ matchId, pick }) => {
      if (pick === 'DRAW') throw { code: 'INVALID_INPUT', message: '参数无效: 比赛已开始，无法竞猜' };
      world.predictions = [
        ...world.predictions.filter((p) => p.matchId !== matchId),
        { matchId: matchId as number, pick: pick as Prediction['pick'], revealed: false, actual: null, correct: null },
      ];
      return null;
    },
  });
  const view = render(
    <ConfigProvider theme={{ token: { motion: false } }}>
      <KitProvider theme="dark">
        <MemoryRouter initialEntries={['/predict']}>
          <Routes>
            <Route path="/predict" element={<PredictPage />} />
            <Route path="/settings" element={<SettingsProbe />} />
          </Routes>
        </MemoryRouter>
      </KitProvider>
    </ConfigProvider>,
  );
  return { bridge, view, calls: (cmd: string) => bridge.invoke.mock.calls.filter(([name]) => name === cmd).length };
}

function overdueWorld(config: AppConfig[]): World {
  const overdue = aMatch({ home: 'ESP', away: 'URU', utcKickoff: at(-4 * HOUR), status: 'SCHEDULED' });
  const finished = aMatch({ home: 'BRA', away: 'MAR', utcKickoff: at(-30 * HOUR), status: 'FINISHED', homeScore: 2, awayScore: 0 });
  return {
    matches: [finished, overdue],
    predictions: [
      { matchId: finished.id, pick: 'AWAY_WIN', revealed: true, actual: 'HOME_WIN', correct: false },
      { matchId: overdue.id, pick: 'HOME_WIN', revealed: false, actual: null, correct: null },
    ],
    config,
    backfill: () => 0,
  };
}

const rowTexts = (table: number) =>
  [...document.querySelectorAll('.picks-table')[table].querySelectorAll('tbody tr')].map((row) =>
    [...row.querySelectorAll('td')].map((cell) => cell.textContent),
  );

describe('PredictPage', () => {
  beforeEach(() => useSpoilerStore.setState({ spoilerFree: false }));

  it('fetches results for an overdue pick once, and not again on a visit within 90 s', async () => {
    const world = overdueWorld(TOKEN_SET);
    world.backfill = () => 1;
    const first = renderPage(world);
    await waitFor(() => expect(first.calls('backfill_scores')).toBe(1));
    // a count above 0 loads the page again; the overdue pick is still overdue, the stamp holds it back
    await waitFor(() => expect(first.calls('get_predictions')).toBe(2));
    expect(Number(window.localStorage.getItem('fd_backfill_at'))).toBeGreaterThan(Date.now() - 5_000);
    first.view.unmount();

    const second = renderPage(world);
    await screen.findByText('西班牙 vs 乌拉圭');
    expect(second.calls('backfill_scores')).toBe(0);
  });

  it('points to the data-source setting when picks are overdue and no token is set', async () => {
    renderPage(overdueWorld([]));
    const banner = (await screen.findByText('去设置')).closest('.token-banner') as HTMLElement;
    expect(banner.textContent).toContain('有 1 场已结束的预测还没揭晓');
    expect(screen.queryByText('刷新赛果')).toBeNull();
    await userEvent.click(within(banner).getByRole('button'));
    expect(await screen.findByText('settings {"focus":"dataSource"}')).toBeInTheDocument();
  });

  it('shows neither the banner nor the refresh button without a token and without overdue picks', async () => {
    const world = overdueWorld([]);
    world.predictions = world.predictions.filter((p) => p.revealed);
    const { calls } = renderPage(world);
    await screen.findByText('巴西 vs 摩洛哥');
    expect(screen.queryByText('去设置')).toBeNull();
    expect(screen.queryByText('刷新赛果')).toBeNull();
    expect(calls('backfill_scores')).toBe(0);
  });

  it('masks actual results in spoiler-free mode but still marks hits and misses', async () => {
    renderPage(overdueWorld([]));
    await screen.findByText('巴西 vs 摩洛哥');
    expect(rowTexts(1)).toEqual([['巴西 vs 摩洛哥', '客胜', '主胜', '✗ 未中']]);
    act(() => useSpoilerStore.setState({ spoilerFree: true }));
    expect(rowTexts(1)).toEqual([['巴西 vs 摩洛哥', '客胜', '··', '✗ 未中']]);
    expect(rowTexts(0)).toEqual([['西班牙 vs 乌拉圭', '主胜', expect.any(String), '待揭晓']]);
  });

  it.each([
    ['with updated matches', () => 2, '已更新 2 场赛果', true],
    ['with nothing new', () => 0, '暂无新赛果（比赛可能还没结束，或数据源未更新）', true],
    [
      'that fails, leaving the stamp',
      () => {
        throw { code: 'INTERNAL', message: 'football-data 请求失败' };
      },
      'football-data 请求失败',
      false,
    ],
  ])('reports a manual result refresh %s', async (_, backfill, toast, stamped) => {
    const world = overdueWorld(TOKEN_SET);
    // the automatic refresh is held back by a fresh stamp
    const stamp = String(Date.now());
    window.localStorage.setItem('fd_backfill_at', stamp);
    world.backfill = backfill;
    const { calls } = renderPage(world);
    await userEvent.click(await screen.findByRole('button', { name: /刷新赛果/ }));
    expect(await screen.findByText(toast)).toBeInTheDocument();
    expect(calls('backfill_scores')).toBe(1);
    expect(window.localStorage.getItem('fd_backfill_at') !== stamp).toBe(stamped);
  });

  function upcomingWorld(): World {
    return {
      matches: [
        aMatch({ home: 'BRA', away: 'MAR', utcKickoff: at(5 * HOUR) }),
        aMatch({ home: 'ESP', away: 'URU', utcKickoff: at(8 * HOUR) }),
      ],
      predictions: [],
      config: [],
      backfill: () => 0,
    };
  }

  it('steps through the matches with "换一场" and saves a pick from the card with the saved dialog', async () => {
    const world = upcomingWorld();
    const { bridge } = renderPage(world);
    const user = userEvent.setup();
    expect(await screen.findByText('模型看好：摩洛哥胜')).toBeInTheDocument();
    await user.click(screen.getByRole('button', { name: /换一场/ }));
    expect(screen.getByText('模型看好：乌拉圭胜')).toBeInTheDocument();
    await user.click(screen.getByRole('button', { name: /换一场/ }));
    await user.click(screen.getByRole('button', { name: '巴西胜' }));
    expect(bridge.invoke).toHaveBeenCalledWith('save_prediction', { matchId: world.matches[0].id, pick: 'HOME_WIN' });
    expect(await screen.findByText('好棒！预测已锁定')).toBeInTheDocument();
    await user.click(screen.getByRole('button', { name: '知道啦' }));
    await waitFor(() => expect(screen.getByRole('button', { name: /巴西胜/ })).toHaveAttribute('aria-pressed', 'true'));
    expect(screen.getByText('我猜这个')).toBeInTheDocument();
  });

  it('picks in the batch dialog at once without a reload, and loads again when it closes', async () => {
    const world = upcomingWorld();
    const { calls } = renderPage(world);
    const user = userEvent.setup();
    await user.click(await screen.findByRole('button', { name: /批量预测/ }));
    const dialog = await screen.findByRole('dialog', { name: '批量预测（开赛前可改）' });
    const loadsBefore = calls('get_predictions');
    const row = within(dialog).getByText('西班牙 vs 乌拉圭').closest('.batch-row') as HTMLElement;
    expect(within(row).getByText('模型看好 乌拉圭胜 40%')).toBeInTheDocument();
    await user.click(within(row).getByRole('button', { name: '客' }));
    await waitFor(() => expect(within(row).getByRole('button', { name: '客' })).toHaveAttribute('aria-pressed', 'true'));
    // a refused pick reports the back end's message and changes nothing
    await user.click(within(row).getByRole('button', { name: '平' }));
    expect(await screen.findByText('参数无效: 比赛已开始，无法竞猜')).toBeInTheDocument();
    expect(within(row).getByRole('button', { name: '客' })).toHaveAttribute('aria-pressed', 'true');
    expect(calls('get_predictions')).toBe(loadsBefore);
    expect(screen.queryByText('好棒！预测已锁定')).toBeNull();
    await user.click(within(dialog).getByRole('button', { name: '完成' }));
    await waitFor(() => expect(calls('get_predictions')).toBe(loadsBefore + 1));
    expect(rowTexts(0).map((cells) => cells.slice(0, 2))).toEqual([['西班牙 vs 乌拉圭', '客胜']]);
  });

  it('opens the batch dialog again at its first match, wherever its list was scrolled to', async () => {
    renderPage(upcomingWorld());
    const user = userEvent.setup();
    await user.click(await screen.findByRole('button', { name: /批量预测/ }));
    const dialog = await screen.findByRole('dialog', { name: '批量预测（开赛前可改）' });
    const list = dialog.querySelector<HTMLElement>('.batch-list')!;
    list.scrollTop = 500;
    await user.click(within(dialog).getByRole('button', { name: '完成' }));
    await waitFor(() => expect(screen.queryByRole('dialog')).toBeNull());

    await user.click(screen.getByRole('button', { name: /批量预测/ }));
    const again = await screen.findByRole('dialog', { name: '批量预测（开赛前可改）' });
    expect(again.querySelector<HTMLElement>('.batch-list')!.scrollTop).toBe(0);
  });
});
