export type AiProtocol = 'openai_compatible' | 'anthropic';

const ANTHROPIC_NAMES = new Set(['anthropic', 'claude', 'claude_code', 'claude-code']);

/** The protocol a provider text names, by the back end's rule: Anthropic's names, else OpenAI-compatible. */
export function normalizeProvider(text: string): AiProtocol {
  const name = text.trim().replace(/[A-Z]/g, (letter) => letter.toLowerCase());
  return ANTHROPIC_NAMES.has(name) ? 'anthropic' : 'openai_compatible';
}
