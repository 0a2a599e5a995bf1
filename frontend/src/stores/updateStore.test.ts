import { beforeEach, describe, expect, it, vi } from 'vitest';
import { installFakeBridge } from '../test/fakeBridge';
import { bindUpdateToasts, useUpdateStore } from './updateStore';

const RELEASE = { version: '0.2.0', date: '2026-06-20T08:00:00Z', body: '修复若干问题' };

function toastSpy() {
  const toasts = { success: vi.fn(), warning: vi.fn() };
  bindUpdateToasts(toasts);
  return toasts;
}

describe('UpdateStore', () => {
  beforeEach(() => useUpdateStore.setState(useUpdateStore.getInitialState()));

  it('runs one check at a time and opens the dialog on a release, silent or not', async () => {
    let answer!: (value: unknown) => void;
    const bridge = installFakeBridge({ 'updater|check': () => new Promise((resolve) => (answer = resolve)) });
    const toasts = toastSpy();
    const first = useUpdateStore.getState().checkUpdate(true);
    const second = useUpdateStore.getState().checkUpdate(false);
    expect(useUpdateStore.getState().checking).toBe(true);
    answer(RELEASE);
    await Promise.all([first, second]);
    expect(bridge.invoke).toHaveBeenCalledTimes(1);
    const { update, modalOpen, checking } = useUpdateStore.getState();
    expect({ version: update?.version, body: update?.body, modalOpen, checking }).toEqual({
      version: '0.2.0',
      body: '修复若干问题',
      modalOpen: true,
      checking: false,
    });
    expect(toasts.success).not.toHaveBeenCalled();
    useUpdateStore.getState().closeModal();
    expect(useUpdateStore.getState().modalOpen).toBe(false);
    expect(useUpdateStore.getState().update).not.toBeNull();
  });

  it.each([
    ['no newer release', () => null],
    [
      'a failed check',
      () => {
        throw '无法连接更新服务器，请检查网络后重试';
      },
    ],
  ])('tells nothing of %s when silent', async (_case, check) => {
    installFakeBridge({ 'updater|check': check });
    const toasts = toastSpy();
    await useUpdateStore.getState().checkUpdate(true);
    expect(toasts.success).not.toHaveBeenCalled();
    expect(toasts.warning).not.toHaveBeenCalled();
    expect(useUpdateStore.getState()).toMatchObject({ checking: false, modalOpen: false, update: null });
  });

  it('tells a manual check that nothing is newer, or why it failed', async () => {
    const answers: (() => unknown)[] = [
      () => null,
      () => {
        throw '无法连接更新服务器，请检查网络后重试';
      },
    ];
    installFakeBridge({ 'updater|check': () => answers.shift()!() });
    const toasts = toastSpy();
    await useUpdateStore.getState().checkUpdate();
    expect(toasts.success).toHaveBeenCalledWith('当前已是最新版本');
    await useUpdateStore.getState().checkUpdate();
    expect(toasts.warning).toHaveBeenCalledWith('检查更新失败: 无法连接更新服务器，请检查网络后重试');
    expect(useUpdateStore.getState().checking).toBe(false);
  });
});
