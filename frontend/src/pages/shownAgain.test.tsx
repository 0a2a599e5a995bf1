import { fireEvent, render, screen, waitFor } from '@testing-library/react';
import type { ReactElement } from 'react';
import { MemoryRouter } from 'react-router';
import { beforeEach, describe, expect, it } from 'vitest';
import type { AiConfigStatus, BracketRound, GroupStanding, Overview, Team } from '../api/types';
import { KitProvider } from '../app/KitProvider';
import { useFavoriteStore } from '../stores/favoriteStore';
import { installFakeBridge } from '../test/fakeBridge';
import { aMatch } from '../test/matches';
import AnalysisPage from './analysis/AnalysisPage';
import BracketPage from './bracket/BracketPage';
import { OverviewPage } from './overview/OverviewPage';
import SchedulePage from './schedule/SchedulePage';
import ScoresPage from './scores/ScoresPage';
import StandingsPage from './standings/StandingsPage';
import TeamsPage from './teams/TeamsPage';

const TEAMS: Team[] = [
  { code: 'BRA', nameZh: '巴西', nameEn: 'Brazil', group: 'C' },
  { code: 'MAR', nameZh: '摩洛哥', nameEn: 'Morocco', group: 'C' },
  { code: 'FRA', nameZh: '法国', nameEn: 'France', group: 'C' },
];
const finished = aMatch({ id: 1, home: 'BRA', away: 'MAR', status: 'FINISHED', homeScore: 2, awayScore: 1 });
const upcoming = aMatch({ id: 2, home: 'FRA', away: 'MAR', utcKickoff: '2099-06-16T19:00:00Z' });
const OVERVIEW: Overview = { live: [], today: [finished], nextMatch: upcoming };
const row = { played: 1, win: 1, draw: 0, loss: 0, gf: 2, ga: 1, gd: 1, points: 3 };
const STANDINGS: GroupStanding[] = [{ group: 'C', rows: [{ teamCode: 'BRA', ...row }] }];
const BRACKET: BracketRound[] = [{ stage: 'final', stageLabel: '决赛', matches: [aMatch({ stage: 'final', group: '', home: 'FRA' })] }];
const CONFIGURED: AiConfigStatus = { configured: true, provider: 'openai_compatible', baseUrl: null, model: 'deepseek-chat' };

const ANSWERS: Record<string, (args: Record<string, unknown>) => unknown> = {
  get_teams: () => TEAMS,
  get_schedule: () => [finished, upcoming],
  refresh_scores: () => 0,
  get_overview: () => OVERVIEW,
  get_standings: () => STANDINGS,
  get_bracket: () => BRACKET,
  get_favorites: () => ['fra'],
  get_ai_config: () => CONFIGURED,
  get_predictions: () => [{ matchId: 2, pick: 'HOME_WIN' }],
  get_match_analysis: () => ({
    matchId: 2, home: 'FRA', away: 'MAR', homeElo: 1800, awayElo: 1500, homeWinProb: 60, drawProb: 25, awayWinProb: 15,
    homeForm: '', awayForm: '', comparisons: [], note: '法摩之战的说明',
  }),
};

// Every call of the second visit stays unanswered, as a busy back end would leave it.
const NEVER_ANSWERING = new Proxy({}, { get: () => () => new Promise(() => {}) });

// Each page with texts (or a selector, starting with a dot) that need every one of its loads.
const PAGES: [string, () => ReactElement, string[]][] = [
  ['overview', () => <OverviewPage />, ['C 组形势', '今日赛程 · 北京时间', 'VS']],
  ['scores', () => <ScoresPage />, ['全部 2', '已结束 1', '未开始 1', '巴西']],
  ['schedule', () => <SchedulePage />, ['共 2 场 · 当前显示 2 场', '巴西']],
  ['standings', () => <StandingsPage />, ['C 组', '巴西']],
  ['bracket', () => <BracketPage />, ['决赛', '法国']],
  ['analysis', () => <AnalysisPage />, ['法摩之战的说明', '模型：deepseek-chat', '已猜「法国胜」，可在「我的预测」查看战绩。']],
  ['teams', () => <TeamsPage />, ['3 支参赛球队', '.team-card-followed']],
];

const found = (shown: string) =>
  shown.startsWith('.') ? document.querySelectorAll(shown).length : screen.queryAllByText(shown, { exact: false }).length;

function show(page: () => ReactElement) {
  return render(
    <KitProvider theme="dark">
      <MemoryRouter>{page()}</MemoryRouter>
    </KitProvider>,
  );
}

describe('a page shown again', () => {
  beforeEach(() => useFavoriteStore.setState({ codes: new Set() }));

  it.each(PAGES)('%s draws its last data at once while its loads are still out', async (_, page, texts) => {
    installFakeBridge(ANSWERS);
    const first = show(page);
    for (const text of texts) await waitFor(() => expect(found(text), text).toBeGreaterThan(0));
    first.unmount();

    installFakeBridge(NEVER_ANSWERING);
    show(page);
    for (const text of texts) expect(found(text), text).toBeGreaterThan(0);
    expect(document.querySelector('.ant-spin-spinning')).toBeNull();
  });

  it('shows a pick saved on the analysis page when that page is shown again', async () => {
    installFakeBridge({ ...ANSWERS, get_predictions: () => [], save_prediction: () => null });
    const first = show(() => <AnalysisPage />);
    fireEvent.click(await screen.findByRole('button', { name: '法国胜' }));
    await screen.findByText('已猜「法国胜」，可在「我的预测」查看战绩。');
    first.unmount();

    installFakeBridge(NEVER_ANSWERING);
    show(() => <AnalysisPage />);
    expect(screen.getByText('已猜「法国胜」，可在「我的预测」查看战绩。')).toBeInTheDocument();
  });

  it('shows the spinner while nothing was ever loaded', () => {
    installFakeBridge(NEVER_ANSWERING);
    show(() => <StandingsPage />);
    expect(document.querySelector('.ant-spin-spinning')).not.toBeNull();
  });
});
