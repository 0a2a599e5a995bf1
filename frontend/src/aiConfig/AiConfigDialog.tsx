import { ApiOutlined, DeleteOutlined, InfoCircleOutlined } from '@ant-design/icons';
import { Alert, App, AutoComplete, Button, Collapse, Form, Input, Modal, Select, Space, Tooltip } from 'antd';
import { useEffect, useState } from 'react';
import { flushSync } from 'react-dom';
import { aiConfigApi } from '../api/commands';
import { errorMessage } from '../api/errors';
import type { AiConfigStatus } from '../api/types';
import { CentredSpinner } from '../components/CentredSpinner';
import { readClipboardText, writeClipboardText } from '../ipc';
import { parseAiProfileText } from './parseAiProfileText';
import { profileInput, type ProfileFields } from './profileInput';
import { AI_PROVIDER_PRESETS, CUSTOM_PRESET_KEY, DEFAULT_PRESET_KEY, findPreset, presetKeyFor } from './presets';
import './aiConfig.css';

export interface AiConfigDialogProps {
  open: boolean;
  onClose: () => void;
  onSaved: (status: AiConfigStatus) => void;
}

const PRESET_OPTIONS = AI_PROVIDER_PRESETS.map((preset) => ({ value: preset.key, label: preset.label }));
const KEY_FORM = 'sk-…';
const EMPTY_FIELDS: ProfileFields = { baseUrl: '', model: '', apiKey: '' };

function presetFields(key: string): ProfileFields {
  const preset = findPreset(key);
  return { baseUrl: preset.baseUrl, model: preset.model, apiKey: '' };
}

const offersModel = (typed: string, option?: { value?: unknown; label?: unknown }) => {
  const text = typed.toLowerCase();
  return String(option?.value ?? '').toLowerCase().includes(text) || String(option?.label ?? '').toLowerCase().includes(text);
};

/** Sets up the user's own language-model service: preset, address, model, key; test, save, clear, share. */
export function AiConfigDialog({ open, onClose, onSaved }: AiConfigDialogProps) {
  const { message } = App.useApp();
  const [presetKey, setPresetKey] = useState(DEFAULT_PRESET_KEY);
  const [fields, setFields] = useState<ProfileFields>(EMPTY_FIELDS);
  const [keyStored, setKeyStored] = useState(false);
  const [loading, setLoading] = useState(false);
  const [saving, setSaving] = useState(false);
  const [testing, setTesting] = useState(false);
  const [testReply, setTestReply] = useState<string | null>(null);
  const [pasteShown, setPasteShown] = useState(false);
  const [pasteText, setPasteText] = useState('');

  const preset = findPreset(presetKey);
  const setField = (name: keyof ProfileFields) => (value: string) => setFields((current) => ({ ...current, [name]: value }));

  // Each opening starts afresh: no test reply, no paste box, the status loading.
  const [shownOpen, setShownOpen] = useState(false);
  if (open !== shownOpen) {
    setShownOpen(open);
    if (open) {
      setTestReply(null);
      setPasteShown(false);
      setPasteText('');
      setLoading(true);
    }
  }

  useEffect(() => {
    if (!open) return;
    let current = true;
    aiConfigApi
      .getConfig()
      .then(
        (status) => {
          if (!current) return;
          // The stored key never comes back; an empty field means "keep it".
          if (status.configured) {
            setPresetKey(presetKeyFor(status.baseUrl, status.provider));
            setFields({ baseUrl: status.baseUrl ?? '', model: status.model, apiKey: '' });
          } else {
            setPresetKey(DEFAULT_PRESET_KEY);
            setFields(presetFields(DEFAULT_PRESET_KEY));
          }
          setKeyStored(status.configured);
        },
        (failure: unknown) => {
          if (current) message.error(errorMessage(failure));
        },
      )
      .finally(() => {
        if (current) setLoading(false);
      });
    return () => {
      current = false;
    };
  }, [open, message]);

  // A typed key lives no longer than the dialog is open. It leaves the page before the dialog
  // starts closing: from then on the dialog shows what it held until its closing animation ends.
  const close = () => {
    flushSync(() => {
      setFields((current) => ({ ...current, apiKey: '' }));
      setPasteText('');
    });
    onClose();
  };
  const finish = (status: AiConfigStatus) => {
    onSaved(status);
    close();
  };

  const choosePreset = (key: string) => {
    setPresetKey(key);
    setTestReply(null);
    if (key !== CUSTOM_PRESET_KEY) setFields((current) => ({ ...current, baseUrl: findPreset(key).baseUrl, model: findPreset(key).model }));
  };

  const test = async () => {
    const input = profileInput(presetKey, fields);
    if (!input.model) return void message.warning('请先填写模型名');
    if (!input.apiKey && !keyStored) return void message.warning('请先填写 API Key');
    setTesting(true);
    setTestReply(null);
    try {
      const result = await aiConfigApi.testConfig(input);
      setTestReply(result.replyPreview || '（模型已响应）');
      message.success('连接成功');
    } catch (failure) {
      message.error(errorMessage(failure));
    } finally {
      setTesting(false);
    }
  };

  const save = async () => {
    const input = profileInput(presetKey, fields);
    if (!input.model) return void message.warning('请填写模型名');
    if (!input.apiKey && !keyStored) return void message.warning('请填写 API Key');
    setSaving(true);
    try {
      const status = await aiConfigApi.saveConfig(input);
      message.success('AI 模型已配置');
      finish(status);
    } catch (failure) {
      message.error(errorMessage(failure));
    } finally {
      setSaving(false);
    }
  };

  const clear = async () => {
    setSaving(true);
    try {
      await aiConfigApi.clearConfig();
      const status = await aiConfigApi.getConfig();
      message.success('已清空 AI 配置');
      finish(status);
    } catch (failure) {
      message.error(errorMessage(failure));
    } finally {
      setSaving(false);
    }
  };

  const copy = async () => {
    try {
      await writeClipboardText(await aiConfigApi.exportConfig());
      message.success('已复制配置到剪贴板，可粘贴到其它设备 / App');
    } catch (failure) {
      message.error(errorMessage(failure));
    }
  };

  const apply = (text: string) => {
    const parsed = parseAiProfileText(text);
    if (!parsed.ok) return void message.error(`解析失败：${parsed.reason}`);
    const { profile } = parsed;
    setPresetKey(presetKeyFor(profile.baseUrl, profile.provider));
    setFields({ baseUrl: profile.baseUrl ?? '', model: profile.model, apiKey: profile.apiKey });
    setPasteShown(false);
    setPasteText('');
    setTestReply(null);
    message.success('已从配置填入，请确认后保存');
  };

  const paste = async () => {
    let text: string;
    try {
      text = await readClipboardText();
    } catch {
      setPasteShown(true);
      message.info('无法直接读取剪贴板，请把配置粘到下方文本框');
      return;
    }
    apply(text);
  };

  return (
    <Modal
      open={open}
      onCancel={close}
      width={520}
      style={{ top: 28 }}
      mask={{ closable: false }}
      destroyOnHidden
      styles={{ body: { maxHeight: 'calc(100vh - 170px)', overflowY: 'auto' } }}
      title={
        <span>
          <ApiOutlined style={{ color: 'var(--wc-gold)' }} /> 配置 AI 模型
        </span>
      }
      footer={[
        <Button key="clear" danger icon={<DeleteOutlined />} loading={saving} onClick={clear}>
          清空
        </Button>,
        <Button key="cancel" onClick={close}>
          取消
        </Button>,
        <Button key="save" type="primary" loading={saving} onClick={save}>
          保存
        </Button>,
      ]}
    >
      {loading ? (
        <CentredSpinner />
      ) : (
        <div className="ai-config">
          <Alert
            type="info"
            showIcon
            title="本功能调用你自己的 AI 模型做赛事资讯解读"
            description="API Key 仅保存在本机、且只在调用你填写的接口地址时发送，不会上传到其它服务器。AI 只解读赛事资讯，不提供任何投注 / 竞猜建议。建议优先选择已在国内备案的模型（如 DeepSeek / 智谱 / 通义 / 豆包），更合规稳妥。"
          />
          <Space size={8}>
            <Button size="small" onClick={paste}>
              粘贴配置自动填充
            </Button>
            <Button size="small" onClick={copy}>
              复制当前配置分享
            </Button>
          </Space>
          {pasteShown && (
            <div className="ai-config-paste">
              <Input.TextArea
                rows={3}
                value={pasteText}
                onChange={(event) => setPasteText(event.target.value)}
                placeholder="把 ai.profile 配置文本粘到这里…"
              />
              <Button size="small" type="primary" onClick={() => apply(pasteText)}>
                解析填入
              </Button>
            </div>
          )}
          <Form layout="vertical" className="ai-config-form" component="div">
            <Form.Item label="服务商 / 预设" htmlFor="ai-config-preset">
              <Select id="ai-config-preset" value={presetKey} options={PRESET_OPTIONS} onChange={choosePreset} virtual={false} />
            </Form.Item>
            <Form.Item label="接口地址 baseURL" htmlFor="ai-config-base-url" extra="选服务商后会自动填好（一般到 /v1）；通常无需改，留空则用官方默认。">
              <Input
                id="ai-config-base-url"
                value={fields.baseUrl}
                onChange={(event) => setField('baseUrl')(event.target.value)}
                placeholder={findPreset(DEFAULT_PRESET_KEY).baseUrl}
              />
            </Form.Item>
            <Form.Item label="模型名" htmlFor="ai-config-model" extra="可下拉选常用模型，也可直接手填自定义 model id。">
              <AutoComplete
                id="ai-config-model"
                value={fields.model}
                onChange={setField('model')}
                options={preset.models.map((model) => ({ value: model.value, label: model.label }))}
                showSearch={{ filterOption: offersModel }}
                allowClear
                placeholder="选择或手填，如 deepseek-chat / qwen-plus / gpt-4o-mini"
              />
            </Form.Item>
            <Form.Item label="API Key" htmlFor="ai-config-api-key">
              <Input.Password
                id="ai-config-api-key"
                value={fields.apiKey}
                onChange={(event) => setField('apiKey')(event.target.value)}
                autoComplete="off"
                placeholder={keyStored ? '已保存密钥；留空则继续使用已保存的 Key' : KEY_FORM}
              />
            </Form.Item>
          </Form>
          <div className="ai-config-test">
            <Button loading={testing} onClick={test}>
              测试连接
            </Button>
            {testReply !== null && (
              <span className="ai-config-reply">
                ✓ 模型回复：{testReply}
              </span>
            )}
          </div>
          <Collapse
            size="small"
            items={[
              {
                key: 'guide',
                label: (
                  <span>
                    <InfoCircleOutlined style={{ color: 'var(--wc-info)' }} /> 如何获取 API Key？
                  </span>
                ),
                children: <KeyGuide presetKey={presetKey} />,
              },
            ]}
          />
        </div>
      )}
    </Modal>
  );
}

function KeyGuide({ presetKey }: { presetKey: string }) {
  const preset = findPreset(presetKey);
  return (
    <div className="ai-config-guide">
      <div>
        <strong>{preset.label}</strong>：{preset.guide}
      </div>
      {preset.apiKeyUrl && (
        <div>
          申请入口：
          <Tooltip title="在系统浏览器中打开">
            {/* A new-window link goes to the system browser through the shell's opener. */}
            <a href={preset.apiKeyUrl} target="_blank" rel="noreferrer">
              {preset.apiKeyUrl}
            </a>
          </Tooltip>
        </div>
      )}
      <div>通用步骤：</div>
      <ol>
        <li>到上面服务商官网注册并申请一个 API Key（一般形如 {KEY_FORM}）。</li>
        <li>在「服务商 / 预设」里选对应项，baseURL 与模型名会自动填好。</li>
        <li>把 API Key 粘进「API Key」框，点「测试连接」确认通了，再「保存」。</li>
        <li>已配过的设备可点「复制当前配置分享」，在新设备点「粘贴配置自动填充」一键导入。</li>
      </ol>
    </div>
  );
}
