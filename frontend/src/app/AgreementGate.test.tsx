import { act, render, screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { useAgreementStore } from '../stores/agreementStore';
import { installFakeBridge } from '../test/fakeBridge';
import { AppRoot } from './AppRoot';

const EMPTY_OVERVIEW = { live: [], today: [], nextMatch: null };

/** The shell as the main window sees it, with settings.json held in memory. */
function mainWindowShell(stored: Record<string, unknown>, overrides: Record<string, (args: Record<string, unknown>) => unknown> = {}) {
  const file = { ...stored };
  const memory = { ...stored };
  const bridge = installFakeBridge({
    'store|load': () => null,
    'store|get': ({ key }) => memory[key as string] ?? null,
    'store|set': ({ key, value }) => {
      memory[key as string] = value;
      return null;
    },
    'store|save': () => {
      Object.assign(file, memory);
      return null;
    },
    'process|exit': () => null,
    'app|version': () => '0.1.4',
    get_overview: () => EMPTY_OVERVIEW,
    get_schedule: () => [],
    get_standings: () => [],
    get_teams: () => [],
    get_favorites: () => [],
    ...overrides,
  });
  return { bridge, file };
}

function renderApp() {
  render(<AppRoot />);
}

const dialogTitle = () => screen.queryByText('用户协议与免责声明');
const overviewShown = () => screen.findByText('暂无进行中或即将开始的比赛');

describe('agreement gate', () => {
  beforeEach(() => {
    useAgreementStore.setState(useAgreementStore.getInitialState());
    window.history.replaceState(null, '', '/');
  });

  it('renders nothing until the stored version is read', async () => {
    installFakeBridge({ 'store|load': () => new Promise(() => {}) });
    renderApp();
    await act(async () => {});
    expect(document.querySelector('.app-root')!.childElementCount).toBe(0);
    expect(dialogTitle()).toBeNull();
  });

  it('goes straight to the overview when the current version is stored', async () => {
    mainWindowShell({ agreement_accepted_version: 'v1.1' });
    renderApp();
    expect(await overviewShown()).toBeInTheDocument();
    expect(dialogTitle()).toBeNull();
  });

  it.each([
    ['nothing stored', {}],
    ['an older version stored', { agreement_accepted_version: 'v1.0' }],
  ])('with %s: accepting needs the checkbox, stores v1.1 and shows the overview without a reload', async (_case, stored) => {
    const { bridge, file } = mainWindowShell(stored);
    const user = userEvent.setup();
    renderApp();
    await waitFor(() => expect(dialogTitle()).toBeInTheDocument());
    const accept = screen.getByRole('button', { name: '同意并进入' });
    expect(accept).toBeDisabled();
    await user.click(screen.getByRole('checkbox', { name: '我已阅读并同意上述全部条款' }));
    expect(accept).toBeEnabled();
    await user.click(accept);
    expect(await overviewShown()).toBeInTheDocument();
    expect(file.agreement_accepted_version).toBe('v1.1');
    expect(bridge.invoke).toHaveBeenCalledWith('store|save', { path: 'settings.json' });
    expect(bridge.invoke).not.toHaveBeenCalledWith('process|exit', expect.anything());
  });

  it('shows the agreement again when reading the store fails', async () => {
    const error = vi.spyOn(console, 'error').mockImplementation(() => {});
    mainWindowShell({ agreement_accepted_version: 'v1.1' }, { 'store|load': () => Promise.reject('store.load not allowed on window main') });
    renderApp();
    await waitFor(() => expect(dialogTitle()).toBeInTheDocument());
    expect(error).toHaveBeenCalledWith('读取协议同意状态失败:', 'store.load not allowed on window main');
    error.mockRestore();
  });

  it('keeps the dialog, usable again, when saving the acceptance fails', async () => {
    const error = vi.spyOn(console, 'error').mockImplementation(() => {});
    mainWindowShell({}, { 'store|save': () => Promise.reject('disk full') });
    const user = userEvent.setup();
    renderApp();
    await waitFor(() => expect(dialogTitle()).toBeInTheDocument());
    await user.click(screen.getByRole('checkbox'));
    await user.click(screen.getByRole('button', { name: '同意并进入' }));
    await waitFor(() => expect(error).toHaveBeenCalledWith('写入协议同意状态失败:', 'disk full'));
    // The loading icon lingers in its fade-out, so find the buttons by their text.
    expect(screen.getByText('同意并进入').closest('button')).toBeEnabled();
    expect(screen.getByText('不同意并退出').closest('button')).toBeEnabled();
    expect(dialogTitle()).toBeInTheDocument();
    error.mockRestore();
  });

  it('refusing asks the shell to exit with code 0 and stores nothing', async () => {
    const { bridge, file } = mainWindowShell({});
    const user = userEvent.setup();
    renderApp();
    await waitFor(() => expect(dialogTitle()).toBeInTheDocument());
    await user.click(screen.getByRole('button', { name: '不同意并退出' }));
    expect(bridge.invoke).toHaveBeenCalledWith('process|exit', { code: 0 });
    expect(file).toEqual({});
  });
});
