import { invokeRaw } from './bridge';

/**
 * Calls a program command. The promise is the shell's, unchanged: it rejects with an error
 * payload {code, message} or a plain text, and each caller decides what a failure means.
 */
export function invokeCommand<T>(name: string, args: object = {}): Promise<T> {
  return invokeRaw(name, args) as Promise<T>;
}
