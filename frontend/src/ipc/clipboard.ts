import { hasBridge, shellOperation } from './bridge';

// The web view refuses navigator.clipboard.readText() for another program's text, so the shell does
// the copying; a plain browser on the dev server has no shell but a clipboard of its own.

export function writeClipboardText(text: string): Promise<void> {
  if (!hasBridge()) return navigator.clipboard.writeText(text);
  return shellOperation('clipboard', 'write_text', { text }).then(() => undefined);
}

/** The clipboard's text; rejects when it holds none or cannot be read. */
export function readClipboardText(): Promise<string> {
  if (!hasBridge()) return navigator.clipboard.readText();
  return shellOperation('clipboard', 'read_text').then(String);
}
