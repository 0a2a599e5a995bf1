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

let callsOut = 0;
let waitingForSettled: Array<() => void> = [];

function callEnded(): void {
  if (--callsOut > 0) return;
  const waiting = waitingForSettled;
  waitingForSettled = [];
  waiting.forEach((resume) => resume());
}

export function invokeRaw(cmd: string, args: object = {}): Promise<unknown> {
  const bridge = window.__KICKDESK__;
  if (!bridge) return Promise.reject(NO_BRIDGE);
  callsOut++;
  const call = bridge.invoke(cmd, args);
  call.then(callEnded, callEnded);
  return call;
}

/**
 * Resolves once no call is out, at once when none is: the moment the page has what it asked
 * for, so that work of its own that can wait does not hold up its answers.
 */
export function whenCallsSettled(): Promise<void> {
  return callsOut === 0 ? Promise.resolve() : new Promise((resume) => waitingForSettled.push(resume));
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
