import { hasBridge, listen, shellOperation } from './bridge';

/** Operations on the window the page runs in; each is checked against that window's permissions. */
export interface CurrentWindow {
  show(): Promise<unknown>;
  hide(): Promise<unknown>;
  close(): Promise<unknown>;
  minimize(): Promise<unknown>;
  toggleMaximize(): Promise<unknown>;
  isMaximized(): Promise<boolean>;
  startDragging(): Promise<unknown>;
  onResized(handler: () => void): () => void;
}

const windowOperation = (operation: string) => () => shellOperation('window', operation);

const CURRENT_WINDOW: CurrentWindow = {
  show: windowOperation('show'),
  hide: windowOperation('hide'),
  close: windowOperation('close'),
  minimize: windowOperation('minimize'),
  toggleMaximize: windowOperation('toggle_maximize'),
  isMaximized: () => shellOperation('window', 'is_maximized').then((value) => value === true),
  startDragging: windowOperation('start_dragging'),
  onResized: (handler) => listen('window-resized', () => handler()),
};

/** The current window, or null when the page runs outside the shell. */
export function currentWindow(): CurrentWindow | null {
  return hasBridge() ? CURRENT_WINDOW : null;
}
