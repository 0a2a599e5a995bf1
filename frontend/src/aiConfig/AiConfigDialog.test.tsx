import { fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { describe, expect, it, vi } from 'vitest';
import type { AiConfigStatus } from '../api/types';
import { KitProvider } from '../app/KitProvider';
import { installFakeBridge } from '../test/fakeBridge';
import { AiConfigDialog } from './AiConfigDialog';

const NOT_CONFIGURED: AiConfigStatus = { configured: false, provider: 'openai_compatible', baseUrl: null, model: '' };
const QWEN: AiConfigStatus = {
  configured: true,
  provider: 'openai_compatible',
  baseUrl: 'https://dashscope.aliyuncs.com/compatible-mode/v1',
  model: 'qwen-max',
};

type Handlers = Parameters<typeof installFakeBridge>[0];

function openDialog(status: AiConfigStatus, handlers: Handlers = {}) {
  const bridge = installFakeBridge({ get_ai_config: () => status, ...handlers });
  const onSaved = vi.fn();
  const onClose = vi.fn();
  render(
    <KitProvider theme="dark">
      <AiConfigDialog open onClose={onClose} onSaved={onSaved} />
    </KitProvider>,
  );
  return { bridge, onSaved, onClose };
}

const field = (label: string) => screen.getByLabelText(label) as HTMLInputElement;
const calls = (bridge: ReturnType<typeof installFakeBridge>, cmd: string) =>
  bridge.invoke.mock.calls.filter(([name]) => name === cmd).map(([, args]) => args);

async function fieldsShown() {
  await screen.findByText('服务商 / 预设');
  return {
    preset: document.querySelector('.ai-config-form .ant-select-content')?.textContent,
    baseUrl: field('接口地址 baseURL').value,
    model: field('模型名').value,
    apiKey: field('API Key').value,
  };
}

describe('AiConfigDialog', () => {
  it('fills the deepseek preset when nothing is configured', async () => {
    openDialog(NOT_CONFIGURED);
    expect(await fieldsShown()).toEqual({
      preset: 'DeepSeek（深度求索）',
      baseUrl: 'https://api.deepseek.com/v1',
      model: 'deepseek-chat',
      apiKey: '',
    });
    expect(field('API Key').placeholder).toBe('sk-…');
  });

  it.each([
    ['testing without a model', '测试连接', '', '', '请先填写模型名'],
    ['testing without a key', '测试连接', 'm', '', '请先填写 API Key'],
    ['saving without a model', '保存', '', 'sk-1', '请填写模型名'],
    ['saving without a key', '保存', 'm', '  ', '请填写 API Key'],
  ])('warns when %s and calls nothing', async (_case, button, model, key, warning) => {
    const user = userEvent.setup({ delay: null });
    const { bridge } = openDialog(NOT_CONFIGURED);
    await fieldsShown();
    fireEvent.change(field('模型名'), { target: { value: model } });
    fireEvent.change(field('API Key'), { target: { value: key } });
    await user.click(screen.getByRole('button', { name: button }));
    expect(await screen.findByText(warning)).toBeInTheDocument();
    expect(calls(bridge, 'test_ai_config')).toEqual([]);
    expect(calls(bridge, 'save_ai_config')).toEqual([]);
  });

  it('opens a stored qwen profile with an empty key, and tests and saves with the stored key', async () => {
    const user = userEvent.setup({ delay: null });
    const { bridge, onSaved } = openDialog(QWEN, {
      test_ai_config: () => ({ model: 'qwen-max', replyPreview: '' }),
      save_ai_config: () => QWEN,
    });
    expect(await fieldsShown()).toEqual({ preset: '通义千问（阿里百炼 DashScope）', baseUrl: QWEN.baseUrl, model: 'qwen-max', apiKey: '' });
    expect(field('API Key').placeholder).not.toBe('sk-…');

    await user.click(screen.getByRole('button', { name: '测试连接' }));
    expect(await screen.findByText('✓ 模型回复：（模型已响应）')).toBeInTheDocument();
    expect(await screen.findByText('连接成功')).toBeInTheDocument();
    const sent = { input: { provider: 'openai_compatible', baseUrl: QWEN.baseUrl, model: 'qwen-max', apiKey: '' } };
    expect(calls(bridge, 'test_ai_config')).toEqual([sent]);

    await user.click(screen.getByRole('button', { name: '保存' }));
    await waitFor(() => expect(onSaved).toHaveBeenCalledWith(QWEN));
    expect(calls(bridge, 'save_ai_config')).toEqual([sent]);
    expect(await screen.findByText('AI 模型已配置')).toBeInTheDocument();
  });

  it.each([
    ['an anthropic profile without an address', { provider: 'anthropic', baseUrl: null }, 'Anthropic Claude'],
    ['an unmatched address', { provider: 'openai_compatible', baseUrl: 'https://gw.internal/v1' }, '自定义（OpenAI 兼容）'],
  ])('chooses the preset of %s', async (_case, stored, label) => {
    openDialog({ ...QWEN, ...stored });
    expect((await fieldsShown()).preset).toBe(label);
  });

  it('keeps the address and model when the free-form entry follows a preset, and sends its protocol', async () => {
    const user = userEvent.setup({ delay: null });
    const { bridge } = openDialog(
      { configured: true, provider: 'anthropic', baseUrl: 'https://api.openai.com/v1', model: 'gpt-4o' },
      { test_ai_config: () => ({ model: 'gpt-4o', replyPreview: '在听' }) },
    );
    expect((await fieldsShown()).preset).toBe('OpenAI');
    await user.click(document.querySelector('.ai-config-form .ant-select') as HTMLElement);
    const options = await screen.findAllByText('自定义（OpenAI 兼容）');
    await user.click(options.find((option) => option.closest('.ant-select-item-option')) as HTMLElement);
    const shown = await fieldsShown();
    expect(shown).toEqual({ preset: '自定义（OpenAI 兼容）', baseUrl: 'https://api.openai.com/v1', model: 'gpt-4o', apiKey: '' });
    await user.click(screen.getByRole('button', { name: '测试连接' }));
    await screen.findByText('✓ 模型回复：在听');
    expect(calls(bridge, 'test_ai_config')).toEqual([
      { input: { provider: 'openai_compatible', baseUrl: 'https://api.openai.com/v1', model: 'gpt-4o', apiKey: '' } },
    ]);
  });

  it('fills all four fields from a pasted export, choosing the preset by its address', async () => {
    const user = userEvent.setup({ delay: null });
    const exported = JSON.stringify({
      data: { apiKey: 'sk-moon', baseURL: 'https://api.moonshot.cn/v1', model: 'moonshot-v1-32k', name: '踢讯 Kickdesk', provider: 'anthropic' },
      kind: 'ai.profile',
      v: 1,
    });
    openDialog(NOT_CONFIGURED, { 'clipboard|read_text': () => exported });
    await fieldsShown();
    await user.click(screen.getByRole('button', { name: '粘贴配置自动填充' }));
    expect(await screen.findByText('已从配置填入，请确认后保存')).toBeInTheDocument();
    expect(await fieldsShown()).toEqual({
      preset: 'Kimi（月之暗面 Moonshot）',
      baseUrl: 'https://api.moonshot.cn/v1',
      model: 'moonshot-v1-32k',
      apiKey: 'sk-moon',
    });
  });

  const unreadable = {
    'clipboard|read_text': () => {
      throw 'the clipboard holds no text';
    },
  };

  async function pasteBox() {
    const user = userEvent.setup({ delay: null });
    openDialog(NOT_CONFIGURED, unreadable);
    await fieldsShown();
    await user.click(screen.getByRole('button', { name: '粘贴配置自动填充' }));
    expect(await screen.findByText('无法直接读取剪贴板，请把配置粘到下方文本框')).toBeInTheDocument();
    return { user, box: screen.getByPlaceholderText('把 ai.profile 配置文本粘到这里…') };
  }

  it('shows the paste box when the clipboard cannot be read, and reports a text that does not parse', async () => {
    const { user, box } = await pasteBox();
    fireEvent.change(box, { target: { value: 'null' } });
    await user.click(screen.getByRole('button', { name: '解析填入' }));
    expect(await screen.findByText('解析失败：配置格式不正确')).toBeInTheDocument();
    expect((await fieldsShown()).model).toBe('deepseek-chat');
    expect(screen.getByPlaceholderText('把 ai.profile 配置文本粘到这里…')).toBeInTheDocument();
  });

  it('fills the fields from the paste box and hides it', async () => {
    const { user, box } = await pasteBox();
    fireEvent.change(box, {
      target: { value: '{"api_key": "sk-x", "base_url": "https://gw.internal/v1", "provider": "Claude_Code", "model": "m"}' },
    });
    await user.click(screen.getByRole('button', { name: '解析填入' }));
    expect(await fieldsShown()).toEqual({ preset: 'Anthropic Claude', baseUrl: 'https://gw.internal/v1', model: 'm', apiKey: 'sk-x' });
    expect(screen.queryByPlaceholderText('把 ai.profile 配置文本粘到这里…')).toBeNull();
  });

  it('copies the export to the clipboard, and reports a failed export', async () => {
    const user = userEvent.setup({ delay: null });
    const written: unknown[] = [];
    let configured = true;
    openDialog(QWEN, {
      export_ai_config: () => {
        if (!configured) throw { code: 'AI_NOT_CONFIGURED', message: '尚未配置 AI 模型，请先在「AI 分析」页配置模型与 API Key' };
        return '{\n  "kind": "ai.profile"\n}';
      },
      'clipboard|write_text': ({ text }) => written.push(text),
    });
    await fieldsShown();
    await user.click(screen.getByRole('button', { name: '复制当前配置分享' }));
    expect(await screen.findByText('已复制配置到剪贴板，可粘贴到其它设备 / App')).toBeInTheDocument();
    expect(written).toEqual(['{\n  "kind": "ai.profile"\n}']);
    configured = false;
    await user.click(screen.getByRole('button', { name: '复制当前配置分享' }));
    expect(await screen.findByText('尚未配置 AI 模型，请先在「AI 分析」页配置模型与 API Key')).toBeInTheDocument();
  });

  it('clears the profile and passes on the new status', async () => {
    const user = userEvent.setup({ delay: null });
    let status = QWEN;
    const { onSaved, onClose } = openDialog(QWEN, {
      get_ai_config: () => status,
      clear_ai_config: () => {
        status = NOT_CONFIGURED;
        return null;
      },
    });
    await fieldsShown();
    await user.click(screen.getByRole('button', { name: /清空/ }));
    await waitFor(() => expect(onSaved).toHaveBeenCalledWith(NOT_CONFIGURED));
    expect(onClose).toHaveBeenCalled();
    expect(await screen.findByText('已清空 AI 配置')).toBeInTheDocument();
  });

  it('shows the chosen preset guide with its key page opening in the system browser', async () => {
    const user = userEvent.setup({ delay: null });
    openDialog(NOT_CONFIGURED);
    await fieldsShown();
    await user.click(screen.getByText('如何获取 API Key？'));
    const guide = document.querySelector('.ai-config-guide') as HTMLElement;
    expect(within(guide).getByText('DeepSeek（深度求索）').tagName).toBe('STRONG');
    expect(within(guide).getByRole('link')).toHaveAttribute('href', 'https://platform.deepseek.com/api_keys');
    expect(within(guide).getByRole('link')).toHaveAttribute('target', '_blank');
    expect(guide.querySelectorAll('ol li')).toHaveLength(4);
  });
});
