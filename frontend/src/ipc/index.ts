export { hasBridge, listen } from './bridge';
export type { KickdeskBridge } from './bridge';
export { invokeCommand } from './commands';
export { currentWindow } from './window';
export type { CurrentWindow } from './window';
export { openSettingsStore } from './settingsStore';
export type { SettingsStore } from './settingsStore';
export { appVersion, exitProcess } from './app';
