import { fireEvent, render, screen, waitFor } from '@testing-library/react';
import type { ReactElement } from 'react';
import { MemoryRouter } from 'react-router';
import { beforeEach, describe, expect, it } from 'vitest';
import { KitProvider } from '../app/KitProvider';
import { useFavoriteStore } from '../stores/favoriteStore';
import { installFakeBridge } from '../test/fakeBridge';
import { PAGE_ANSWERS } from '../test/pageAnswers';
import AnalysisPage from './analysis/AnalysisPage';
import BracketPage from './bracket/BracketPage';
import { OverviewPage } from './overview/OverviewPage';
import SchedulePage from './schedule/SchedulePage';
import ScoresPage from './scores/ScoresPage';
import StandingsPage from './standings/StandingsPage';
import TeamsPage from './teams/TeamsPage';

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
    installFakeBridge(PAGE_ANSWERS);
    const first = show(page);
    for (const text of texts) await waitFor(() => expect(found(text), text).toBeGreaterThan(0));
    first.unmount();

    installFakeBridge(NEVER_ANSWERING);
    show(page);
    for (const text of texts) expect(found(text), text).toBeGreaterThan(0);
    expect(document.querySelector('.ant-spin-spinning')).toBeNull();
  });

  it('shows a pick saved on the analysis page when that page is shown again', async () => {
    installFakeBridge({ ...PAGE_ANSWERS, get_predictions: () => [], save_prediction: () => null });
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
