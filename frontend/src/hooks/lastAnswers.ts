/**
 * The newest answer of each loader, kept for as long as the document lives, so that a page shown
 * again draws its last data in its first frame and reloads behind it. Pages that ask the same
 * loader share its answer. An answer is kept only when no call started after it has answered
 * already: a slow older answer never replaces a newer one.
 */

interface Kept {
  value: unknown;
  call: number;
}

const kept = new Map<unknown, Kept>();
let calls = 0;

/** The newest answer kept under the key (by default the loader itself), or undefined before any. */
export function lastAnswer<T>(key: (() => Promise<T>) | string): T | undefined {
  return kept.get(key)?.value as T | undefined;
}

/**
 * Calls the loader and resolves with the newest answer kept under the key once it has answered,
 * its own or that of a call started later. A failure is passed on and keeps what was there.
 */
export async function askKept<T>(load: () => Promise<T>, key: (() => Promise<T>) | string = load): Promise<T> {
  const call = ++calls;
  const value = await load();
  const newest = kept.get(key);
  if (!newest || newest.call < call) {
    kept.set(key, { value, call });
    return value;
  }
  return newest.value as T;
}

/**
 * Keeps a value the page learnt otherwise (the answer of a save) as the newest answer under the
 * key: reads started before it no longer replace it.
 */
export function keepAnswer<T>(key: (() => Promise<T>) | string, value: T): void {
  kept.set(key, { value, call: ++calls });
}

/** Forgets every kept answer; each test starts from a document that never loaded anything. */
export function forgetAnswers(): void {
  kept.clear();
}
