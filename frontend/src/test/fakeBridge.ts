import { vi } from 'vitest';
import type { KickdeskBridge } from '../ipc';

type Handler = (args: Record<string, unknown>) => unknown;

export interface FakeBridge {
  invoke: ReturnType<typeof vi.fn>;
  /** Delivers an event to the page as the shell would. */
  emit(event: string, payload: unknown): void;
  listenerCount(event: string): number;
}

/**
 * Installs window.__KICKDESK__ answering each command or "group|operation" from the table:
 * a handler's value resolves the call, a thrown value rejects it, a missing entry rejects
 * with the shell's "not found" text.
 */
export function installFakeBridge(handlers: Record<string, Handler> = {}, label: 'main' | 'ticker' = 'main'): FakeBridge {
  const listeners = new Map<string, Set<(payload: unknown) => void>>();
  const invoke = vi.fn(async (cmd: string, args: Record<string, unknown> = {}) => {
    const handler = handlers[cmd];
    if (!handler) throw `Command ${cmd} not found`;
    return handler(args);
  });
  const bridge: KickdeskBridge = {
    label,
    invoke: invoke as KickdeskBridge['invoke'],
    listen(event, handler) {
      const set = listeners.get(event) ?? new Set();
      set.add(handler);
      listeners.set(event, set);
      return () => set.delete(handler);
    },
  };
  window.__KICKDESK__ = bridge;
  return {
    invoke,
    emit: (event, payload) => listeners.get(event)?.forEach((handler) => handler(payload)),
    listenerCount: (event) => listeners.get(event)?.size ?? 0,
  };
}
