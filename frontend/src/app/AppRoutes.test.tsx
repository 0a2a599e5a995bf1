import { act, render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { listenTrayNavigation } from '../layout/trayNavigation';
import { installFakeBridge, type FakeBridge } from '../test/fakeBridge';
import { AppRoutes } from './AppRoutes';
import { KitProvider } from './KitProvider';

// The schedule page's code never arrives, as on a first visit that takes its time.
vi.mock('../pages/schedule/SchedulePage', () => new Promise(() => {}));
// The about page's code arrives when the test says so.
const aboutCode = vi.hoisted(() => {
  let arrive!: () => void;
  const arrived = new Promise<void>((resolve) => (arrive = resolve));
  return { arrived, arrive };
});
vi.mock('../pages/about/AboutPage', async () => {
  await aboutCode.arrived;
  return { default: () => <p>关于页面</p> };
});

const OVERVIEW = { live: [], today: [], nextMatch: null };

async function renderRoutes() {
  render(
    <KitProvider theme="dark">
      <AppRoutes />
    </KitProvider>,
  );
  await act(async () => {});
}

const headerTitle = () => document.querySelector('.header-title-text')?.textContent;
const activeEntry = () => document.querySelector('.nav-entry-active')?.getAttribute('aria-label');

describe('AppRoutes', () => {
  let bridge: FakeBridge;
  let stopTrayNavigation: () => void;
  beforeEach(() => {
    bridge = installFakeBridge({ get_overview: () => OVERVIEW, get_schedule: () => [], get_standings: () => [] });
    stopTrayNavigation = listenTrayNavigation();
  });
  afterEach(() => {
    stopTrayNavigation();
    window.history.replaceState(null, '', '/');
  });

  it.each(['/help', '/no/such/page'])('keeps the layout and shows the overview at %s, quietly', async (path) => {
    const warn = vi.spyOn(console, 'warn');
    window.history.replaceState(null, '', path);
    await renderRoutes();
    expect(document.querySelector('.sidebar')).not.toBeNull();
    expect(document.querySelector('.app-header')).not.toBeNull();
    expect(await screen.findByText('暂无进行中或即将开始的比赛')).toBeInTheDocument();
    expect(warn).not.toHaveBeenCalled();
    warn.mockRestore();
  });

  it('opens the page the tray asked for before the layout was shown, once it is', async () => {
    window.history.replaceState(null, '', '/overview');
    act(() => bridge.emit('tray-navigate', '/scores'));
    await renderRoutes();
    expect(headerTitle()).toBe('比分');
    act(() => bridge.emit('tray-navigate', '/overview'));
    expect(headerTitle()).toBe('今日概览');
    expect(window.location.pathname).toBe('/overview');
  });

  it('moves the highlight at the click and shows a placeholder while the page code loads', async () => {
    window.history.replaceState(null, '', '/overview');
    await renderRoutes();
    expect(await screen.findByText('暂无进行中或即将开始的比赛')).toBeInTheDocument();
    await userEvent.click(screen.getByRole('button', { name: '赛程' }));
    expect(activeEntry()).toBe('赛程');
    expect(headerTitle()).toBe('赛程');
    expect(document.querySelector('.app-content .page-placeholder')).not.toBeNull();
    expect(document.querySelector('.overview-page')).toBeNull();
  });

  it('shows a page in place of the placeholder once its code has arrived', async () => {
    window.history.replaceState(null, '', '/overview');
    await renderRoutes();
    await userEvent.click(screen.getByRole('button', { name: '关于' }));
    expect(document.querySelector('.app-content .page-placeholder')).not.toBeNull();
    await act(async () => aboutCode.arrive());
    expect(screen.getByText('关于页面')).toBeInTheDocument();
    expect(document.querySelector('.app-content .page-placeholder')).toBeNull();
  });
});
