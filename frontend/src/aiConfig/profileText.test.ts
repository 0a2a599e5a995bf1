import { describe, expect, it } from 'vitest';
import { normalizeProvider } from './normalizeProvider';
import { parseAiProfileText } from './parseAiProfileText';
import { AI_PROVIDER_PRESETS, findPreset, presetKeyFor } from './presets';

const EXPORT = JSON.stringify(
  {
    data: { apiKey: 'sk-abc', baseURL: 'https://api.moonshot.cn/v1', model: 'moonshot-v1-8k', name: '踢讯 Kickdesk', provider: 'openai_compatible' },
    kind: 'ai.profile',
    v: 1,
  },
  null,
  2,
);

describe('parseAiProfileText', () => {
  it.each([
    ['nothing', undefined, '内容为空'],
    ['blanks', ' \n ', '内容为空'],
    ['text that is not JSON', '{model: x}', '不是合法 JSON，请粘贴完整的配置文本'],
    ['null', 'null', '配置格式不正确'],
    ['a JSON text', '"sk-abc"', '配置格式不正确'],
    ['a number', '42', '配置格式不正确'],
    ['a boolean', 'true', '配置格式不正确'],
    ['a list', '["openai", null, "m", "k"]', '未识别到 model / apiKey 字段'],
    ['an object with neither model nor key', '{"provider": "openai", "model": "  "}', '未识别到 model / apiKey 字段'],
  ])('refuses %s', (_case, text, reason) => {
    expect(parseAiProfileText(text)).toEqual({ ok: false, reason });
  });

  it('reads the export document from its data, with baseURL', () => {
    expect(parseAiProfileText(EXPORT)).toEqual({
      ok: true,
      rawProvider: 'openai_compatible',
      profile: { provider: 'openai_compatible', baseUrl: 'https://api.moonshot.cn/v1', model: 'moonshot-v1-8k', apiKey: 'sk-abc' },
    });
  });

  it.each([
    ['apiKey, baseUrl', { provider: ' Claude ', apiKey: ' k ', baseUrl: ' https://b ', model: ' m ' }, 'Claude', 'anthropic', 'https://b', 'k'],
    ['api_key, base_url', { provider: 'openai', api_key: 'k', base_url: 'https://b', model: 'm' }, 'openai', 'openai_compatible', 'https://b', 'k'],
    ['protocol for a missing provider', { protocol: 'anthropic', apiKey: 'k', model: 'm' }, 'anthropic', 'anthropic', null, 'k'],
    ['protocol for a null provider', { provider: null, protocol: 'claude-code', apiKey: 'k', model: 'm' }, 'claude-code', 'anthropic', null, 'k'],
    ['an empty provider, not protocol', { provider: '', protocol: 'anthropic', apiKey: 'k', model: 'm' }, '', 'openai_compatible', null, 'k'],
    ['apiKey before api_key', { apiKey: 'first', api_key: 'second', model: 'm' }, '', 'openai_compatible', null, 'first'],
    ['api_key for a null apiKey', { apiKey: null, api_key: 'second', model: 'm' }, '', 'openai_compatible', null, 'second'],
    ['baseURL before baseUrl and base_url', { baseURL: 'https://1', baseUrl: 'https://2', base_url: 'https://3', model: 'm' }, '', 'openai_compatible', 'https://1', ''],
    ['base_url after null ones', { baseURL: null, baseUrl: null, base_url: 'https://3', model: 'm' }, '', 'openai_compatible', 'https://3', ''],
    ['a blank base address as none', { baseUrl: '   ', apiKey: 'k' }, '', 'openai_compatible', null, 'k'],
    ['a bare object whose kind is another', { kind: 'other', data: { model: 'inner' }, model: 'outer' }, '', 'openai_compatible', null, ''],
  ])('reads %s', (_case, fields, rawProvider, provider, baseUrl, apiKey) => {
    const parsed = parseAiProfileText(JSON.stringify(fields));
    expect(parsed.ok).toBe(true);
    if (!parsed.ok) return;
    expect(parsed.rawProvider).toBe(rawProvider);
    expect(parsed.profile.provider).toBe(provider);
    expect(parsed.profile.baseUrl).toBe(baseUrl);
    expect(parsed.profile.apiKey).toBe(apiKey);
  });

  it('takes fields in text form', () => {
    const parsed = parseAiProfileText('{"model": 4, "apiKey": 123}');
    expect(parsed).toEqual({ ok: true, rawProvider: '', profile: { provider: 'openai_compatible', baseUrl: null, model: '4', apiKey: '123' } });
  });
});

describe('normalizeProvider', () => {
  it.each([
    ['anthropic', 'anthropic'],
    [' CLAUDE ', 'anthropic'],
    ['Claude_Code', 'anthropic'],
    ['claude-code', 'anthropic'],
    ['claude code', 'openai_compatible'],
    ['openai', 'openai_compatible'],
    ['deepseek', 'openai_compatible'],
    ['', 'openai_compatible'],
  ])('%j gives %s', (text, protocol) => {
    expect(normalizeProvider(text)).toBe(protocol);
  });
});

describe('presets', () => {
  it('list the fourteen providers with public HTTPS hosts, the free-form entry last', () => {
    expect(AI_PROVIDER_PRESETS.map((preset) => preset.key)).toEqual([
      'deepseek', 'qwen', 'moonshot', 'zhipu', 'siliconflow', 'doubao', 'hunyuan',
      'openrouter', 'groq', 'openai', 'gemini', 'grok', 'anthropic', 'custom',
    ]);
    for (const preset of AI_PROVIDER_PRESETS.slice(0, -1)) {
      for (const address of [preset.baseUrl, preset.apiKeyUrl]) {
        const { protocol, hostname } = new URL(address);
        expect(protocol).toBe('https:');
        expect(hostname).toMatch(/^[a-z0-9-]+(\.[a-z0-9-]+)+$/);
        expect(hostname).not.toMatch(/localhost|127\.|example|xxx/);
      }
      expect(preset.models.map((model) => model.value)).toContain(preset.model);
    }
  });

  it('find a preset by key, else the free-form entry', () => {
    expect(findPreset('qwen').label).toBe('通义千问（阿里百炼 DashScope）');
    expect(findPreset('nope').key).toBe('custom');
  });

  it.each([
    ['the qwen address', 'https://dashscope.aliyuncs.com/compatible-mode/v1', 'openai_compatible', 'qwen'],
    ['a preset address whatever the provider', 'https://api.openai.com/v1', 'anthropic', 'openai'],
    ['no address with anthropic', null, 'anthropic', 'anthropic'],
    ['an unmatched address with anthropic', 'https://gateway.internal/v1', 'anthropic', 'anthropic'],
    ['an unmatched address', 'https://gateway.internal/v1', 'openai_compatible', 'custom'],
    ['a preset address with a trailing slash', 'https://api.openai.com/v1/', 'openai_compatible', 'custom'],
    ['the empty address never matches the free-form entry', '', 'openai_compatible', 'custom'],
  ])('presetKeyFor %s', (_case, baseUrl, provider, key) => {
    expect(presetKeyFor(baseUrl, provider)).toBe(key);
  });
});
