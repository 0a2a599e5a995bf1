import { shellOperation } from './bridge';

export function exitProcess(code: number): Promise<unknown> {
  return shellOperation('process', 'exit', { code });
}

/** Starts the program anew in place of this process; the promise settles only when that fails. */
export function restartProcess(): Promise<unknown> {
  return shellOperation('process', 'restart');
}

/** The application's package version as the shell reports it. */
export function appVersion(): Promise<string> {
  return shellOperation('app', 'version').then(String);
}

/** Opens an http(s), mailto or tel address in the system's default program. */
export function openUrl(url: string): Promise<unknown> {
  return shellOperation('opener', 'open_url', { url });
}
