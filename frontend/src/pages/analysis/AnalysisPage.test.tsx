import { act, render, renderHook, screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { MemoryRouter } from 'react-router';
import type { ReactNode } from 'react';
import { describe, expect, it } from 'vitest';
import type { AiConfigStatus, Match, MatchAnalysis } from '../../api/types';
import { KitProvider } from '../../app/KitProvider';
import { installFakeBridge } from '../../test/fakeBridge';
import { aMatch } from '../../test/matches';
import AnalysisPage from './AnalysisPage';
import { DEFAULT_INSIGHT_PROMPT } from './insightPrompts';
import { useAssistant } from './useAssistant';
import { useMatchAnalysis } from './useMatchAnalysis';

const CONFIGURED: AiConfigStatus = { configured: true, provider: 'openai_compatible', baseUrl: 'https://api.deepseek.com/v1', model: 'deepseek-chat' };
const NOT_CONFIGURED: AiConfigStatus = { configured: false, provider: 'openai_compatible', baseUrl: null, model: '' };

function analysisOf(match: Match): MatchAnalysis {
  return {
    matchId: match.id,
    home: match.home,
    away: match.away,
    homeElo: 1800,
    awayElo: 1500,
    homeWinProb: 60,
    drawProb: 25,
    awayWinProb: 15,
    homeForm: '胜平负',
    awayForm: '',
    comparisons: [{ label: '积分', home: 4, away: 2 }],
    note: `${match.home} 与 ${match.away} 的说明`,
  };
}

const finished = aMatch({ id: 1, home: 'BRA', away: 'MAR', status: 'FINISHED', homeScore: 2, awayScore: 1, utcKickoff: '2026-06-13T22:00:00Z' });
const upcoming = aMatch({ id: 2, home: 'FRA', away: 'SEN', status: 'SCHEDULED', utcKickoff: '2099-06-16T19:00:00Z' });
const TEAMS = [
  { code: 'BRA', nameZh: '巴西', nameEn: 'Brazil', group: 'C' },
  { code: 'MAR', nameZh: '摩洛哥', nameEn: 'Morocco', group: 'C' },
  { code: 'FRA', nameZh: '法国', nameEn: 'France', group: 'I' },
  { code: 'SEN', nameZh: '塞内加尔', nameEn: 'Senegal', group: 'I' },
];

type Handlers = Parameters<typeof installFakeBridge>[0];

function openPage(handlers: Handlers = {}, matchId?: number) {
  const bridge = installFakeBridge({
    get_ai_config: () => CONFIGURED,
    get_schedule: () => [finished, upcoming],
    get_predictions: () => [],
    get_teams: () => TEAMS,
    get_match_analysis: ({ matchId: id }) => analysisOf([finished, upcoming].find((match) => match.id === id)!),
    ...handlers,
  });
  render(
    <KitProvider theme="dark">
      <MemoryRouter initialEntries={[{ pathname: '/analysis', state: matchId === undefined ? null : { matchId } }]}>
        <AnalysisPage />
      </MemoryRouter>
    </KitProvider>,
  );
  return bridge;
}

const calls = (bridge: ReturnType<typeof installFakeBridge>, cmd: string) =>
  bridge.invoke.mock.calls.filter(([name]) => name === cmd).map(([, args]) => args);

describe('AnalysisPage', () => {
  it('opens on the finished match a card asked for, without the pick card', async () => {
    openPage({}, 1);
    expect(await screen.findByText('BRA 与 MAR 的说明')).toBeInTheDocument();
    expect(screen.getByText('巴西胜')).toBeInTheDocument();
    expect(screen.queryByText('趣味预测')).toBeNull();
  });

  it('opens on the next match to kick off and saves a pick for it', async () => {
    const user = userEvent.setup({ delay: null });
    const bridge = openPage({ save_prediction: () => null });
    expect(await screen.findByText('FRA 与 SEN 的说明')).toBeInTheDocument();
    await user.click(screen.getByRole('button', { name: '平局' }));
    expect(await screen.findByText('已记录你的预测（纯娱乐，可在「我的预测」查看战绩）')).toBeInTheDocument();
    expect(calls(bridge, 'save_prediction')).toEqual([{ matchId: 2, pick: 'DRAW' }]);
    expect(screen.getByText('已猜「平局」，可在「我的预测」查看战绩。')).toBeInTheDocument();
    expect(screen.getByRole('button', { name: /平局/ })).toHaveClass('analysis-pick-button-chosen');
  });

  it('opens the dialog instead of asking before the AI status has answered', async () => {
    const user = userEvent.setup({ delay: null });
    const bridge = openPage({ get_ai_config: () => new Promise(() => {}) }, 1);
    await user.click(await screen.findByRole('button', { name: /生成 AI 评估/ }));
    expect(await screen.findByText('配置 AI 模型')).toBeInTheDocument();
    expect(calls(bridge, 'ai_ask')).toEqual([]);
  });

  it('shows the not-configured banner and line when the status says so', async () => {
    openPage({ get_ai_config: () => NOT_CONFIGURED }, 1);
    expect(await screen.findByText('尚未配置 AI 模型')).toBeInTheDocument();
    // The line stands in the assessment card, which shows once the analysis is in.
    expect(await screen.findByText('需先配置自己的 AI 模型（点「生成」会按引导填写，仅本地保存）。')).toBeInTheDocument();
    expect(screen.getAllByRole('button', { name: '配置模型' })).toHaveLength(2);
  });

  it('generates an assessment with the fixed prompt and offers to generate it again', async () => {
    const user = userEvent.setup({ delay: null });
    const bridge = openPage({ ai_ask: () => '<think>先想</think>**巴西**占优' }, 1);
    await screen.findByText('BRA 与 MAR 的说明');
    expect(await screen.findAllByRole('button', { name: '模型：deepseek-chat' })).toHaveLength(2);
    await user.click(screen.getByRole('button', { name: /生成 AI 评估/ }));
    await waitFor(() => expect(document.querySelector('.analysis-assessment .md-body strong')).toHaveTextContent('巴西'));
    expect(screen.queryByText(/先想/)).toBeNull();
    expect(calls(bridge, 'ai_ask')).toEqual([{ question: DEFAULT_INSIGHT_PROMPT, matchId: 1 }]);
    expect(screen.getByRole('button', { name: /重新生成/ })).toBeInTheDocument();
  });

  it('answers a quick question and shows a failure as the answer', async () => {
    const user = userEvent.setup({ delay: null });
    let reply: () => string = () => '状态都不错';
    openPage({ ai_ask: () => reply() }, 1);
    // Asked before the AI status is in, a question opens the dialog instead (a case of its own).
    await screen.findAllByRole('button', { name: '模型：deepseek-chat' });
    await user.click(screen.getByRole('button', { name: '两队近期状态如何？' }));
    expect(await screen.findByText('状态都不错')).toBeInTheDocument();
    expect(screen.getByPlaceholderText('问问球队近期状态、战术特点等资讯类问题…（不提供任何投注建议）')).toHaveValue('两队近期状态如何？');
    reply = () => {
      throw { code: 'INTERNAL', message: 'AI 接口返回 401: bad key' };
    };
    await user.click(screen.getByRole('button', { name: /提问/ }));
    expect(await screen.findByText('出错了：AI 接口返回 401: bad key')).toBeInTheDocument();
  });

  it('opens the dialog when the back end answers that no model is configured', async () => {
    const user = userEvent.setup({ delay: null });
    openPage({
      ai_ask: () => {
        throw { code: 'AI_NOT_CONFIGURED', message: '尚未配置 AI 模型，请先在「AI 分析」页配置模型与 API Key' };
      },
    }, 1);
    await user.type(await screen.findByPlaceholderText('问问球队近期状态、战术特点等资讯类问题…（不提供任何投注建议）'), '谁状态好');
    await user.click(screen.getByRole('button', { name: /提问/ }));
    expect(await screen.findByText('配置 AI 模型')).toBeInTheDocument();
    expect(screen.queryByText(/出错了/)).toBeNull();
  });

  it('shows the empty state when there is no match', async () => {
    openPage({ get_schedule: () => [] });
    expect(await screen.findByText('暂无可分析的比赛')).toBeInTheDocument();
  });
});

describe('useMatchAnalysis', () => {
  it('shows only the chosen match, whatever order the answers arrive in', async () => {
    const pending = new Map<number, (analysis: MatchAnalysis) => void>();
    installFakeBridge({
      get_match_analysis: ({ matchId }) => new Promise((resolve) => pending.set(matchId as number, resolve)),
    });
    const { result, rerender } = renderHook(({ id }) => useMatchAnalysis(id), { initialProps: { id: 1 } });
    await waitFor(() => expect(pending.has(1)).toBe(true));
    rerender({ id: 2 });
    await waitFor(() => expect(pending.has(2)).toBe(true));
    expect(result.current.loading).toBe(true);

    await act(async () => pending.get(2)!(analysisOf(upcoming)));
    expect(result.current).toEqual({ analysis: analysisOf(upcoming), loading: false });
    await act(async () => pending.get(1)!(analysisOf(finished)));
    expect(result.current).toEqual({ analysis: analysisOf(upcoming), loading: false });
  });

});

describe('useAssistant', () => {
  it('keeps an assessment under the match it was asked for after switching', async () => {
    let answer: (text: string) => void = () => {};
    installFakeBridge({ ai_ask: () => new Promise((resolve) => (answer = resolve)) });
    const wrapper = ({ children }: { children: ReactNode }) => <KitProvider theme="dark">{children}</KitProvider>;
    const { result, rerender } = renderHook(({ id }) => useAssistant(id, CONFIGURED, () => {}), {
      initialProps: { id: 1 },
      wrapper,
    });
    let generated: Promise<void> = Promise.resolve();
    act(() => {
      generated = result.current.generate();
    });
    rerender({ id: 2 });
    await act(async () => {
      answer('巴西占优');
      await generated;
    });
    expect(result.current.assessment).toBeUndefined();
    rerender({ id: 1 });
    expect(result.current.assessment).toBe('巴西占优');
  });
});
