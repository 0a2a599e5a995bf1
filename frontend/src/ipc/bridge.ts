/** What the shell injects into every page of its own origin. */
export interface KickdeskBridge {
  label: 'main' | 'ticker';
  /** Where the flag images come from: the public service, or the one the program was pointed at. */
  flagService?: string;
  invoke(cmd: string, args?: object): Promise<unknown>;
  listen(event: string, handler: (payload: unknown) => void): () => void;
}

declare global {
  interface Window {
    __KICKDESK__?: KickdeskBridge;
  }
}

// Outside the shell (a plain browser on the dev server) there is no bridge; calls then fail
// like any refused call and listening does nothing.
const NO_BRIDGE = 'shell bridge unavailable';

export function hasBridge(): boolean {
  return window.__KICKDESK__ !== undefined;
}

export function bridgeFlagService(): string | undefined {
  return window.__KICKDESK__?.flagService;
}

export function invokeRaw(cmd: string, args: object = {}): Promise<unknown> {
  const bridge = window.__KICKDESK__;
  return bridge ? bridge.invoke(cmd, args) : Promise.reject(NO_BRIDGE);
}

/** Runs one of the shell's own operations, named "group|operation". */
export function shellOperation(group: string, operation: string, args: object = {}): Promise<unknown> {
  return invokeRaw(`${group}|${operation}`, args);
}

/** Listens to an event of the back end or the shell; returns the function that stops it. */
export function listen(event: string, handler: (payload: unknown) => void): () => void {
  const bridge = window.__KICKDESK__;
  return bridge ? bridge.listen(event, handler) : () => {};
}
