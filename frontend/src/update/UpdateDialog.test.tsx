import { act, render, screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { ConfigProvider } from 'antd';
import { beforeEach, describe, expect, it } from 'vitest';
import { KitProvider } from '../app/KitProvider';
import { useUpdateStore } from '../stores/updateStore';
import { deferred } from '../test/deferred';
import { installFakeBridge, type FakeBridge } from '../test/fakeBridge';
import { UpdateDialog } from './UpdateDialog';

const RELEASE = { version: '0.2.0', date: '2026-06-20T08:00:00Z', body: '修复比分刷新\n新增悬浮条主题' };

async function openDialog(install: () => unknown): Promise<FakeBridge> {
  const bridge = installFakeBridge({
    'updater|check': () => RELEASE,
    'updater|download_and_install': install,
    'process|restart': () => new Promise(() => {}),
  });
  render(
    <ConfigProvider theme={{ token: { motion: false } }}>
      <KitProvider theme="dark">
        <UpdateDialog />
      </KitProvider>
    </ConfigProvider>,
  );
  await act(() => useUpdateStore.getState().checkUpdate(true));
  return bridge;
}

const dialog = () => screen.queryByRole('dialog', { name: '软件更新' });

describe('UpdateDialog', () => {
  beforeEach(() => useUpdateStore.setState(useUpdateStore.getInitialState()));

  it('shows the release and, while downloading, the progress and bytes, and cannot be closed', async () => {
    const bridge = await openDialog(() => deferred().promise);
    const user = userEvent.setup();
    expect(dialog()).toHaveTextContent('新版本：0.2.0');
    expect(screen.getByText(/修复比分刷新/).textContent).toBe('修复比分刷新\n新增悬浮条主题');
    await user.click(screen.getByRole('button', { name: '安装更新' }));
    expect(await screen.findByText('正在下载更新...')).toBeInTheDocument();
    act(() => bridge.emit('updater-progress', { event: 'Started', data: { contentLength: 5_242_880 } }));
    act(() => bridge.emit('updater-progress', { event: 'Progress', data: { chunkLength: 1_572_864 } }));
    expect(screen.getByText('1.5 MB / 5.0 MB')).toBeInTheDocument();
    expect(screen.getByRole('progressbar')).toHaveAttribute('aria-valuenow', '30');
    expect(screen.queryByRole('button', { name: '稍后' })).toBeNull();
    expect(screen.queryByRole('button', { name: 'Close' })).toBeNull();
    await user.keyboard('{Escape}');
    expect(dialog()).toBeInTheDocument();
    expect(useUpdateStore.getState().modalOpen).toBe(true);
  });

  it('offers the restart once the install is done, not when the download ends', async () => {
    const download = deferred();
    const bridge = await openDialog(() => download.promise);
    const user = userEvent.setup();
    await user.click(screen.getByRole('button', { name: '安装更新' }));
    act(() => bridge.emit('updater-progress', { event: 'Started', data: { contentLength: 100 } }));
    act(() => bridge.emit('updater-progress', { event: 'Progress', data: { chunkLength: 100 } }));
    act(() => bridge.emit('updater-progress', { event: 'Finished' }));
    // downloaded, not yet verified and installed: no restart yet
    expect(screen.getByRole('progressbar')).toHaveAttribute('aria-valuenow', '100');
    expect(screen.queryByRole('button', { name: '重启应用' })).toBeNull();
    await act(async () => download.resolve(null));
    expect(await screen.findByText('下载完成，重启应用以完成更新')).toBeInTheDocument();
    await user.click(screen.getByRole('button', { name: '重启应用' }));
    expect(bridge.invoke).toHaveBeenCalledWith('process|restart', {});
  });

  it('shows no byte line for an unannounced size and reports a failed install, back to found', async () => {
    const download = deferred();
    const bridge = await openDialog(() => download.promise);
    const user = userEvent.setup();
    await user.click(screen.getByRole('button', { name: '安装更新' }));
    act(() => bridge.emit('updater-progress', { event: 'Started', data: { contentLength: null } }));
    act(() => bridge.emit('updater-progress', { event: 'Progress', data: { chunkLength: 4096 } }));
    expect(screen.getByRole('progressbar')).toHaveAttribute('aria-valuenow', '0');
    expect(screen.queryByText(/ \/ /)).toBeNull();
    await act(async () => download.reject('更新包未通过签名校验，已停止安装'));
    await waitFor(() => expect(document.querySelector('.ant-modal-confirm-title')).toHaveTextContent('更新失败'));
    expect(document.querySelector('.ant-modal-confirm-content')).toHaveTextContent('更新包未通过签名校验，已停止安装');
    expect(screen.getByRole('button', { name: '安装更新' })).toBeInTheDocument();
  });

  it('closes with "稍后", keeping the release for later', async () => {
    await openDialog(() => null);
    const user = userEvent.setup();
    await user.click(screen.getByRole('button', { name: '稍后' }));
    await waitFor(() => expect(dialog()).toBeNull());
    expect(useUpdateStore.getState()).toMatchObject({ modalOpen: false, update: expect.objectContaining({ version: '0.2.0' }) });
  });
});
