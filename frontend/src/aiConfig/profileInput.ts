import type { AiProfile } from '../api/types';
import { findPreset } from './presets';

export interface ProfileFields {
  baseUrl: string;
  model: string;
  apiKey: string;
}

/** What the dialog sends to the back end: the chosen preset's protocol and the trimmed fields. */
export function profileInput(presetKey: string, fields: ProfileFields): AiProfile {
  return {
    provider: findPreset(presetKey).protocol,
    baseUrl: fields.baseUrl.trim() || null,
    model: fields.model.trim(),
    apiKey: fields.apiKey.trim(),
  };
}
