import { act, render, screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { ConfigProvider } from 'antd';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { MemoryRouter, Route, Routes } from 'react-router';
import { KitProvider } from '../app/KitProvider';
import { listenScheduleErrors, useScheduleErrorStore } from '../stores/scheduleErrorStore';
import { useThemeStore } from '../stores/themeStore';
import { installFakeBridge, type FakeBridge } from '../test/fakeBridge';
import { aMatch } from '../test/matches';
import { AppLayout } from './AppLayout';
import { listenTrayNavigation } from './trayNavigation';

let stopListening: Array<() => void> = [];

/** The bridge, with the page-wide listeners that the page registers at load. */
function installBridge(): FakeBridge {
  const bridge = installFakeBridge({
    get_overview: () => ({ live: [aMatch({ status: 'LIVE' }), aMatch({ status: 'LIVE' })], today: [], nextMatch: null }),
    reload_schedule: () => null,
    'app|version': () => '0.1.4',
    'window|is_maximized': () => false,
    'window|start_dragging': () => null,
    'window|toggle_maximize': () => null,
  });
  stopListening = [listenTrayNavigation(), listenScheduleErrors()];
  return bridge;
}

async function renderLayout(bridge = installBridge()): Promise<FakeBridge> {
  // Without motion, closed notices and tooltips leave the DOM at once.
  render(
    <ConfigProvider theme={{ token: { motion: false } }}>
      <KitProvider theme="dark">
        <MemoryRouter initialEntries={['/overview']}>
          <Routes>
            <Route path="/" element={<AppLayout />}>
              <Route path="overview" element={<div>overview content</div>} />
              <Route path="scores" element={<div>scores content</div>} />
            </Route>
          </Routes>
        </MemoryRouter>
      </KitProvider>
    </ConfigProvider>,
  );
  await act(async () => {});
  return bridge;
}

const headerTitle = () => document.querySelector('.header-title-text')!.textContent;
const notices = () => document.querySelectorAll('.ant-notification-notice');

describe('AppLayout', () => {
  beforeEach(() => {
    useThemeStore.setState(useThemeStore.getInitialState());
    useScheduleErrorStore.setState(useScheduleErrorStore.getInitialState());
  });
  afterEach(() => stopListening.forEach((stop) => stop()));

  it('opens the route a text "tray-navigate" names and ignores any other payload', async () => {
    const bridge = await renderLayout();
    expect(headerTitle()).toBe('今日概览');
    act(() => bridge.emit('tray-navigate', 42));
    expect(headerTitle()).toBe('今日概览');
    act(() => bridge.emit('tray-navigate', '/scores'));
    expect(await screen.findByText('scores content')).toBeInTheDocument();
    expect(headerTitle()).toBe('比分');
  });

  it('opens another page at the top of the content area and leaves a move within a page where it is', async () => {
    const bridge = await renderLayout();
    const content = document.querySelector('.app-content')!;
    const scroll = (top: number, left = 0) => {
      content.scrollTop = top;
      content.scrollLeft = left;
      content.dispatchEvent(new Event('scroll'));
    };
    scroll(600, 20);
    act(() => bridge.emit('tray-navigate', '/scores'));
    expect(screen.getByText('scores content')).toBeInTheDocument();
    expect([content.scrollTop, content.scrollLeft]).toEqual([0, 0]);
    scroll(300);
    act(() => bridge.emit('tray-navigate', '/scores'));
    expect(content.scrollTop).toBe(300);
  });

  it('keeps one schedule-error notice, retries the load from it and closes it on "schedule-ready"', async () => {
    const bridge = await renderLayout();
    const user = userEvent.setup();
    act(() => bridge.emit('schedule-error', ''));
    expect(await screen.findByText('多为网络问题，点「重试」重新拉取。')).toBeInTheDocument();
    act(() => bridge.emit('schedule-error', 'IO 错误: timeout'));
    expect(await screen.findByText('IO 错误: timeout（多为网络问题，点「重试」重新拉取）')).toBeInTheDocument();
    expect(notices()).toHaveLength(1);
    await user.click(screen.getByRole('button', { name: '重试' }));
    expect(bridge.invoke).toHaveBeenCalledWith('reload_schedule', {});
    act(() => bridge.emit('schedule-error', null));
    expect(await screen.findByText('赛程数据加载失败')).toBeInTheDocument();
    act(() => bridge.emit('schedule-ready', null));
    await waitFor(() => expect(screen.queryByText('赛程数据加载失败')).toBeNull());
  });

  it.each([
    { events: [['schedule-error', 'IO 错误: timeout']], shown: true },
    { events: [['schedule-error', 'IO 错误: timeout'], ['schedule-ready', null]], shown: false },
  ])('shows the load failure reported before the layout mounted, unless settled: %j', async ({ events, shown }) => {
    const bridge = installBridge();
    for (const [event, payload] of events) bridge.emit(event as string, payload);
    await renderLayout(bridge);
    if (shown) expect(await screen.findByText('IO 错误: timeout（多为网络问题，点「重试」重新拉取）')).toBeInTheDocument();
    else expect(screen.queryByText('赛程数据加载失败')).toBeNull();
  });

  it('drags on a primary press, maximises on a double click and ignores other buttons', async () => {
    const bridge = await renderLayout();
    const dragArea = screen.getByTestId('drag-area');
    const press = (buttons: number, detail: number) =>
      act(() => {
        dragArea.dispatchEvent(new MouseEvent('mousedown', { buttons, detail, bubbles: true }));
      });
    press(2, 1);
    press(3, 1);
    expect(bridge.invoke).not.toHaveBeenCalledWith('window|start_dragging', {});
    press(1, 1);
    expect(bridge.invoke).toHaveBeenCalledWith('window|start_dragging', {});
    press(1, 2);
    expect(bridge.invoke).toHaveBeenCalledWith('window|toggle_maximize', {});
  });

  it('shows the live count, captions and version expanded, and only icons with tooltips collapsed', async () => {
    await renderLayout();
    const user = userEvent.setup();
    expect(await screen.findByText('2')).toBeInTheDocument();
    expect(await screen.findByText('独立第三方工具，与 FIFA 及官方转播机构无关。v0.1.4')).toBeInTheDocument();
    expect(screen.getByText('赛事')).toBeInTheDocument();
    await user.click(screen.getByRole('button', { name: '折叠侧栏' }));
    expect(screen.queryByText('赛事')).toBeNull();
    expect(screen.queryByText('2')).toBeNull();
    expect(screen.queryByText('比分')).toBeNull();
    await user.hover(screen.getByRole('button', { name: '比分' }));
    expect(await screen.findByRole('tooltip', { name: '比分' })).toBeInTheDocument();
  });
});
