import type { AiProtocol } from './normalizeProvider';

export interface ModelChoice {
  value: string;
  label: string;
}

export interface AiProviderPreset {
  key: string;
  label: string;
  protocol: AiProtocol;
  baseUrl: string;
  model: string;
  models: readonly ModelChoice[];
  apiKeyUrl: string;
  guide: string;
}

/** The providers the dialog offers, in the order shown; the last one is the free-form entry. */
export const AI_PROVIDER_PRESETS: readonly AiProviderPreset[] = [
  {
    key: 'deepseek',
    label: 'DeepSeek（深度求索）',
    protocol: 'openai_compatible',
    baseUrl: 'https://api.deepseek.com/v1',
    model: 'deepseek-chat',
    models: [
      { value: 'deepseek-chat', label: 'DeepSeek-V3（通用）' },
      { value: 'deepseek-reasoner', label: 'DeepSeek-R1（推理）' },
    ],
    apiKeyUrl: 'https://platform.deepseek.com/api_keys',
    guide: '登录 platform.deepseek.com，左侧「API keys」→ 新建密钥（以 sk- 开头）。国内直连、便宜。',
  },
  {
    key: 'qwen',
    label: '通义千问（阿里百炼 DashScope）',
    protocol: 'openai_compatible',
    baseUrl: 'https://dashscope.aliyuncs.com/compatible-mode/v1',
    model: 'qwen-plus',
    models: [
      { value: 'qwen-plus', label: '通义千问 Plus（均衡）' },
      { value: 'qwen-turbo', label: '通义千问 Turbo（快/便宜）' },
      { value: 'qwen-max', label: '通义千问 Max（最强）' },
    ],
    apiKeyUrl: 'https://bailian.console.aliyun.com/?tab=model#/api-key',
    guide: '登录阿里云百炼（bailian.console.aliyun.com），「API-KEY」→ 创建（以 sk- 开头）。国内直连，baseURL 用 compatible-mode/v1。',
  },
  {
    key: 'moonshot',
    label: 'Kimi（月之暗面 Moonshot）',
    protocol: 'openai_compatible',
    baseUrl: 'https://api.moonshot.cn/v1',
    model: 'moonshot-v1-8k',
    models: [
      { value: 'moonshot-v1-8k', label: 'Kimi v1 8K' },
      { value: 'moonshot-v1-32k', label: 'Kimi v1 32K' },
      { value: 'moonshot-v1-128k', label: 'Kimi v1 128K' },
      { value: 'kimi-k2-0711-preview', label: 'Kimi K2（预览）' },
    ],
    apiKeyUrl: 'https://platform.moonshot.cn/console/api-keys',
    guide: '登录 platform.moonshot.cn（密钥以 sk- 开头），「API Key 管理」→ 新建。国内直连。',
  },
  {
    key: 'zhipu',
    label: '智谱 GLM',
    protocol: 'openai_compatible',
    baseUrl: 'https://open.bigmodel.cn/api/paas/v4',
    model: 'glm-4-flash',
    models: [
      { value: 'glm-4-flash', label: 'GLM-4-Flash（免费）' },
      { value: 'glm-4-plus', label: 'GLM-4-Plus' },
      { value: 'glm-4.6', label: 'GLM-4.6' },
    ],
    apiKeyUrl: 'https://open.bigmodel.cn/usercenter/apikeys',
    guide: '登录 open.bigmodel.cn（密钥形如 id.secret，中间一个点），「API Keys」→ 复制密钥。glm-4-flash 免费额度足够试用。',
  },
  {
    key: 'siliconflow',
    label: '硅基流动 SiliconFlow（聚合）',
    protocol: 'openai_compatible',
    baseUrl: 'https://api.siliconflow.cn/v1',
    model: 'deepseek-ai/DeepSeek-V3',
    models: [
      { value: 'deepseek-ai/DeepSeek-V3', label: 'DeepSeek-V3' },
      { value: 'deepseek-ai/DeepSeek-R1', label: 'DeepSeek-R1（推理）' },
      { value: 'Qwen/Qwen2.5-72B-Instruct', label: 'Qwen2.5-72B' },
    ],
    apiKeyUrl: 'https://cloud.siliconflow.cn/account/ak',
    guide:
      '登录 cloud.siliconflow.cn（密钥以 sk- 开头），「API 密钥」→ 新建。聚合 DeepSeek/Qwen 等 200+ 模型，国内直连、有免费额度。模型名形如 deepseek-ai/DeepSeek-V3。',
  },
  {
    key: 'doubao',
    label: '豆包（火山方舟 Volcengine Ark）',
    protocol: 'openai_compatible',
    baseUrl: 'https://ark.cn-beijing.volces.com/api/v3',
    model: 'doubao-pro-32k',
    models: [
      { value: 'doubao-pro-32k', label: '豆包 Pro 32K' },
      { value: 'doubao-pro-4k', label: '豆包 Pro 4K' },
      { value: 'doubao-lite-32k', label: '豆包 Lite 32K' },
    ],
    apiKeyUrl: 'https://console.volcengine.com/ark',
    guide:
      '登录火山引擎方舟（console.volcengine.com/ark，密钥为一串无前缀的字母数字），开通模型 +「API Key」。模型名也可填开通后的「接入点 ID」（ep- 开头）。国内直连。',
  },
  {
    key: 'hunyuan',
    label: '腾讯混元 Hunyuan',
    protocol: 'openai_compatible',
    baseUrl: 'https://api.hunyuan.cloud.tencent.com/v1',
    model: 'hunyuan-turbo',
    models: [
      { value: 'hunyuan-turbo', label: '混元 Turbo' },
      { value: 'hunyuan-lite', label: '混元 Lite（便宜）' },
      { value: 'hunyuan-t1-latest', label: '混元 T1（推理）' },
    ],
    apiKeyUrl: 'https://console.cloud.tencent.com/hunyuan/api-key',
    guide: '登录腾讯云控制台（console.cloud.tencent.com，密钥以 sk- 开头），「API KEY」→ 创建。国内直连。',
  },
  {
    key: 'openrouter',
    label: 'OpenRouter（聚合多模型）',
    protocol: 'openai_compatible',
    baseUrl: 'https://openrouter.ai/api/v1',
    model: 'deepseek/deepseek-chat',
    models: [
      { value: 'deepseek/deepseek-chat', label: 'DeepSeek V3' },
      { value: 'anthropic/claude-3.5-sonnet', label: 'Claude 3.5 Sonnet' },
      { value: 'openai/gpt-4o-mini', label: 'GPT-4o mini' },
    ],
    apiKeyUrl: 'https://openrouter.ai/keys',
    guide: '登录 openrouter.ai（密钥以 sk-or- 开头），「Keys」→ 创建。一个 key 可调多家模型，模型名形如 厂商/模型。多需代理。',
  },
  {
    key: 'groq',
    label: 'Groq（超快推理）',
    protocol: 'openai_compatible',
    baseUrl: 'https://api.groq.com/openai/v1',
    model: 'llama-3.3-70b-versatile',
    models: [
      { value: 'llama-3.3-70b-versatile', label: 'Llama 3.3 70B' },
      { value: 'llama-3.1-8b-instant', label: 'Llama 3.1 8B（快）' },
    ],
    apiKeyUrl: 'https://console.groq.com/keys',
    guide: '登录 console.groq.com（密钥以 gsk_ 开头），「API Keys」→ 创建。海外、极快、有免费额度；国内多需代理。',
  },
  {
    key: 'openai',
    label: 'OpenAI',
    protocol: 'openai_compatible',
    baseUrl: 'https://api.openai.com/v1',
    model: 'gpt-4o-mini',
    models: [
      { value: 'gpt-4o-mini', label: 'GPT-4o mini（便宜）' },
      { value: 'gpt-4o', label: 'GPT-4o' },
    ],
    apiKeyUrl: 'https://platform.openai.com/api-keys',
    guide: '登录 platform.openai.com（密钥以 sk- 开头），「API keys」→ Create new secret key。国内多数需自备网络代理。',
  },
  {
    key: 'gemini',
    label: 'Google Gemini',
    protocol: 'openai_compatible',
    baseUrl: 'https://generativelanguage.googleapis.com/v1beta/openai',
    model: 'gemini-2.0-flash',
    models: [
      { value: 'gemini-2.0-flash', label: 'Gemini 2.0 Flash' },
      { value: 'gemini-1.5-pro', label: 'Gemini 1.5 Pro' },
      { value: 'gemini-1.5-flash', label: 'Gemini 1.5 Flash' },
    ],
    apiKeyUrl: 'https://aistudio.google.com/apikey',
    guide: '登录 Google AI Studio（aistudio.google.com，密钥以 AIza 开头），「Get API key」→ 创建。用 OpenAI 兼容端点；国内多需代理。',
  },
  {
    key: 'grok',
    label: 'xAI Grok',
    protocol: 'openai_compatible',
    baseUrl: 'https://api.x.ai/v1',
    model: 'grok-2-latest',
    models: [
      { value: 'grok-2-latest', label: 'Grok 2（最新）' },
      { value: 'grok-2', label: 'Grok 2（固定版）' },
    ],
    apiKeyUrl: 'https://console.x.ai/',
    guide: '登录 console.x.ai（密钥以 xai- 开头），「API Keys」→ 创建密钥。国内多需代理。',
  },
  {
    key: 'anthropic',
    label: 'Anthropic Claude',
    protocol: 'anthropic',
    baseUrl: 'https://api.anthropic.com',
    model: 'claude-opus-4-8',
    models: [
      { value: 'claude-opus-4-8', label: 'Claude Opus 4.8' },
      { value: 'claude-sonnet-4-6', label: 'Claude Sonnet 4.6' },
      { value: 'claude-haiku-4-5-20251001', label: 'Claude Haiku 4.5' },
    ],
    apiKeyUrl: 'https://console.anthropic.com/settings/keys',
    guide: '登录 console.anthropic.com（密钥以 sk-ant- 开头）→ Settings → API Keys → Create Key。国内多数需自备网络代理。',
  },
  {
    key: 'custom',
    label: '自定义（OpenAI 兼容）',
    protocol: 'openai_compatible',
    baseUrl: '',
    model: '',
    models: [],
    apiKeyUrl: '',
    guide: '任意 OpenAI 兼容网关：填入它的 baseURL（到 /v1，如 https://xxx/v1）、模型名与 API Key 即可。',
  },
];

export const CUSTOM_PRESET_KEY = 'custom';
export const DEFAULT_PRESET_KEY = 'deepseek';

/** The preset with this key, else the free-form entry. */
export function findPreset(key: string): AiProviderPreset {
  return AI_PROVIDER_PRESETS.find((preset) => preset.key === key) ?? AI_PROVIDER_PRESETS[AI_PROVIDER_PRESETS.length - 1];
}

/** The preset a stored or pasted profile belongs to: by its exact base address, else by its protocol. */
export function presetKeyFor(baseUrl: string | null, provider: string): string {
  const byAddress = AI_PROVIDER_PRESETS.find((preset) => preset.baseUrl !== '' && preset.baseUrl === baseUrl);
  if (byAddress) return byAddress.key;
  return provider === 'anthropic' ? 'anthropic' : CUSTOM_PRESET_KEY;
}
