import type { AiProfile } from '../api/types';
import { normalizeProvider } from './normalizeProvider';

export type ParsedProfile = { ok: true; rawProvider: string; profile: AiProfile } | { ok: false; reason: string };

type Fields = Record<string, unknown>;

const isObject = (value: unknown): value is Fields => typeof value === 'object' && value !== null;

// The first of the names that is present and not null; exports and hand-written profiles spell them differently.
function firstPresent(fields: Fields, ...names: string[]): unknown {
  for (const name of names) {
    if (fields[name] != null) return fields[name];
  }
  return undefined;
}

const asText = (value: unknown): string => (value == null ? '' : String(value)).trim();

/** Reads a profile from pasted text: the export document, or a bare profile object. */
export function parseAiProfileText(text: string | null | undefined): ParsedProfile {
  const trimmed = (text ?? '').trim();
  if (!trimmed) return { ok: false, reason: '内容为空' };
  let value: unknown;
  try {
    value = JSON.parse(trimmed);
  } catch {
    return { ok: false, reason: '不是合法 JSON，请粘贴完整的配置文本' };
  }
  if (!isObject(value)) return { ok: false, reason: '配置格式不正确' };
  const fields = value.kind === 'ai.profile' && isObject(value.data) ? value.data : value;

  const rawProvider = asText(firstPresent(fields, 'provider', 'protocol'));
  const model = asText(fields.model);
  const apiKey = asText(firstPresent(fields, 'apiKey', 'api_key'));
  const baseUrl = asText(firstPresent(fields, 'baseURL', 'baseUrl', 'base_url')) || null;
  if (!model && !apiKey) return { ok: false, reason: '未识别到 model / apiKey 字段' };
  return { ok: true, rawProvider, profile: { provider: normalizeProvider(rawProvider), baseUrl, model, apiKey } };
}
