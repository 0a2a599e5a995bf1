import { shellOperation } from './bridge';

export function exitProcess(code: number): Promise<unknown> {
  return shellOperation('process', 'exit', { code });
}

/** The application's package version as the shell reports it. */
export function appVersion(): Promise<string> {
  return shellOperation('app', 'version').then(String);
}
