import { act, fireEvent, render, screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { ConfigProvider } from 'antd';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { MemoryRouter, Route, Routes, useNavigate } from 'react-router';
import { KitProvider } from '../../app/KitProvider';
import { useUpdateStore } from '../../stores/updateStore';
import { installFakeBridge } from '../../test/fakeBridge';
import { UpdateDialog } from '../../update/UpdateDialog';
import { SettingsPage } from './SettingsPage';

const MARKER = '********';

type Handlers = Record<string, (args: Record<string, unknown>) => unknown>;

function settingsShell(config: Record<string, string>, overrides: Handlers = {}) {
  const stored = { ...config };
  const handlers: Handlers = {
    get_all_config: () => Object.entries(stored).map(([key, value]) => ({ key, value })),
    set_config: ({ key, value }) => {
      stored[key as string] = value as string;
      return null;
    },
    get_system_info: () => ({ os: 'linux', arch: 'x86_64', appVersion: '0.1.4', dataDir: '/home/u/.local/share/com.kickdesk.app' }),
    'autostart|is_enabled': () => false,
    'autostart|enable': () => null,
    'autostart|disable': () => null,
    backfill_scores: () => 0,
    toggle_ticker: () => true,
    'opener|open_url': () => null,
    'updater|check': () => null,
    ...overrides,
  };
  // The table stays live: a test may swap an answer halfway.
  const bridge = installFakeBridge(handlers);
  return { bridge, stored, handlers };
}

// Another page's link to the data-source section, and a way out of the settings page.
function Links() {
  const navigate = useNavigate();
  return (
    <>
      <button type="button" onClick={() => navigate('/settings', { state: { focus: 'dataSource' } })}>
        去设置
      </button>
      <button type="button" onClick={() => navigate('/predict')}>
        离开
      </button>
      <button type="button" onClick={() => navigate('/settings')}>
        设置
      </button>
    </>
  );
}

async function renderSettings(path = '/settings') {
  render(
    <ConfigProvider theme={{ token: { motion: false } }}>
      <KitProvider theme="dark">
        <MemoryRouter initialEntries={[path]}>
          <Links />
          <Routes>
            <Route path="/settings" element={<SettingsPage />} />
            <Route path="/predict" element={<div>predict page</div>} />
          </Routes>
          <UpdateDialog />
        </MemoryRouter>
      </KitProvider>
    </ConfigProvider>,
  );
  await act(async () => {});
}

const tokenField = () => screen.getByLabelText('football-data API Token') as HTMLInputElement;
const leadField = () => screen.getByRole('spinbutton', { name: '提前提醒时间' }) as HTMLInputElement;
const saveButton = () => screen.getByText('保存').closest('button')!;

describe('SettingsPage', () => {
  beforeEach(() => useUpdateStore.setState(useUpdateStore.getInitialState()));

  it.each([
    ['30', '30'],
    [' 45', '45'],
    ['abc', '15'],
  ])('shows a stored lead of %j as %s', async (stored, shown) => {
    settingsShell({ reminder_lead_minutes: stored });
    await renderSettings();
    await waitFor(() => expect(leadField().value).toBe(shown));
  });

  it('shows what is stored: reminders off disable the lead, a stored token is the marker, the version line', async () => {
    settingsShell({ reminder_enabled: 'false', reminder_lead_minutes: '20', football_data_token: MARKER }, { 'autostart|is_enabled': () => true });
    await renderSettings();
    await waitFor(() => expect(tokenField().value).toBe(MARKER));
    expect(tokenField()).toHaveAttribute('type', 'password');
    expect(leadField()).toBeDisabled();
    expect(screen.getByRole('switch', { name: '开赛系统通知' })).not.toBeChecked();
    expect(screen.getByRole('switch', { name: '开机自启' })).toBeChecked();
    expect(screen.getByText('当前版本 v0.1.4')).toBeInTheDocument();
  });

  it('stores the reminder switch and the lead through set_config, and keeps them when saving fails', async () => {
    const { bridge, stored, handlers } = settingsShell({});
    const user = userEvent.setup();
    await renderSettings();
    await user.clear(leadField());
    expect(bridge.invoke).not.toHaveBeenCalledWith('set_config', expect.objectContaining({ key: 'reminder_lead_minutes' }));
    await user.type(leadField(), '30');
    await waitFor(() => expect(stored).toEqual({ reminder_lead_minutes: '30' }));
    handlers.set_config = () => Promise.reject({ code: 'DATABASE_ERROR', message: '数据库错误: disk I/O error' });
    await user.click(screen.getByRole('switch', { name: '开赛系统通知' }));
    expect(await screen.findByText('保存失败：数据库错误: disk I/O error')).toBeInTheDocument();
    expect(bridge.invoke).toHaveBeenLastCalledWith('set_config', { key: 'reminder_enabled', value: 'false' });
    expect(screen.getByRole('switch', { name: '开赛系统通知' })).not.toBeChecked();
    expect(leadField()).toBeDisabled();
  });

  it('turns start with the system on and off only when the shell succeeds', async () => {
    const { bridge, handlers } = settingsShell({});
    const user = userEvent.setup();
    await renderSettings();
    const toggle = screen.getByRole('switch', { name: '开机自启' });
    await user.click(toggle);
    await waitFor(() => expect(toggle).toBeChecked());
    await user.click(toggle);
    await waitFor(() => expect(toggle).not.toBeChecked());
    expect(bridge.invoke).toHaveBeenCalledWith('autostart|disable', {});
    handlers['autostart|enable'] = () => Promise.reject('cannot create /home/u/.config/autostart: Not a directory');
    await user.click(toggle);
    expect(await screen.findByText('设置开机自启失败：cannot create /home/u/.config/autostart: Not a directory')).toBeInTheDocument();
    expect(toggle).not.toBeChecked();
  });

  it.each([
    ['a cleared field removes the token without a backfill', MARKER, '', ['已清空 token，仅用离线赛程'], false],
    ['the kept marker backfills', MARKER, null, ['已保存，正在联网回填赛果…', '已保存（暂无可回填的赛果，可能比赛还没结束）'], true],
    ['a new token backfills', '', '  fd-token-123 ', ['已保存，正在联网回填赛果…', '已联网回填 7 场赛果，预测可揭晓了'], true],
  ])('token save: %s', async (_case, storedToken, typed, toasts, backfills) => {
    const config: Record<string, string> = storedToken ? { football_data_token: storedToken } : {};
    const { bridge } = settingsShell(config, { backfill_scores: () => (typed ? 7 : 0) });
    const user = userEvent.setup();
    await renderSettings();
    if (storedToken) await waitFor(() => expect(tokenField().value).toBe(storedToken));
    if (typed !== null) {
      await user.clear(tokenField());
      if (typed) await user.type(tokenField(), typed);
    }
    await user.click(saveButton());
    for (const toast of toasts) expect(await screen.findByText(toast)).toBeInTheDocument();
    const sent = typed === null ? MARKER : typed.trim();
    expect(bridge.invoke).toHaveBeenCalledWith('set_config', { key: 'football_data_token', value: sent });
    expect(bridge.invoke.mock.calls.some(([cmd]) => cmd === 'backfill_scores')).toBe(backfills);
    await waitFor(() => expect(saveButton()).not.toHaveClass('ant-btn-loading'));
  });

  it.each([
    ['storing the token fails', { set_config: () => Promise.reject({ code: 'INTERNAL', message: '凭据存储失败: locked' }) }, '保存失败：凭据存储失败: locked'],
    ['the backfill fails', { backfill_scores: () => Promise.reject({ code: 'INTERNAL', message: 'football-data 请求失败: 403' }) }, '已保存，但联网回填失败：football-data 请求失败: 403'],
  ])('token save reports when %s', async (_case, overrides, toast) => {
    settingsShell({}, overrides);
    const user = userEvent.setup();
    await renderSettings();
    await user.type(tokenField(), 'fd-token');
    await user.click(saveButton());
    expect(await screen.findByText(toast)).toBeInTheDocument();
    expect(tokenField().value).toBe('fd-token');
  });

  it('scrolls to the data-source section and focuses the token field 60 ms after another page links to it', async () => {
    settingsShell({});
    const scrolled = vi.fn();
    Element.prototype.scrollIntoView = scrolled;
    await renderSettings('/predict');
    fireEvent.click(screen.getByText('去设置'));
    await waitFor(() => expect(tokenField()).toHaveFocus());
    expect(scrolled).toHaveBeenCalledWith({ behavior: 'smooth', block: 'start' });
    expect(scrolled.mock.contexts[0]).toHaveAttribute('id', 'data-source');
  });

  it('cancels the focus when the page is left within 60 ms, so coming back plainly stays put', async () => {
    settingsShell({});
    const scrolled = vi.fn();
    Element.prototype.scrollIntoView = scrolled;
    await renderSettings('/predict');
    fireEvent.click(screen.getByText('去设置'));
    fireEvent.click(screen.getByText('离开'));
    expect(screen.getByText('predict page')).toBeInTheDocument();
    fireEvent.click(screen.getByText('设置'));
    await act(() => new Promise((resolve) => setTimeout(resolve, 150)));
    expect(scrolled).not.toHaveBeenCalled();
    expect(tokenField()).not.toHaveFocus();
  });

  it('runs one update check for two quick clicks and says when nothing is newer', async () => {
    const { bridge } = settingsShell({});
    const user = userEvent.setup();
    await renderSettings();
    const check = screen.getByText('检查更新').closest('button')!;
    await user.dblClick(check);
    expect(await screen.findByText('当前已是最新版本')).toBeInTheDocument();
    expect(bridge.invoke.mock.calls.filter(([cmd]) => cmd === 'updater|check')).toHaveLength(1);
  });
});
