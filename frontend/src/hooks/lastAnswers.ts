/**
 * The newest answer of each loader, kept for as long as the document lives, so that a page shown
 * again draws its last data in its first frame and reloads behind it. Pages that ask the same
 * loader share its answer. An answer is kept only when no call started after it has answered
 * already: a slow older answer never replaces a newer one. An answer equal to the kept one gives
 * back the kept value itself, so that a reload that brings nothing new redraws nothing.
 */

interface Kept {
  value: unknown;
  call: number;
}

const kept = new Map<unknown, Kept>();
let calls = 0;

const isRecord = (value: unknown): value is Record<string, unknown> =>
  typeof value === 'object' && value !== null && Object.getPrototypeOf(value) === Object.prototype;

// Equality of the answers: JSON values (plain objects, arrays, texts, numbers, null) and maps.
function sameValue(a: unknown, b: unknown): boolean {
  if (Object.is(a, b)) return true;
  if (a instanceof Map) return b instanceof Map && a.size === b.size && [...a].every(([key, item]) => b.has(key) && sameValue(item, b.get(key)));
  if (Array.isArray(a)) return Array.isArray(b) && a.length === b.length && a.every((item, i) => sameValue(item, b[i]));
  if (!isRecord(a) || !isRecord(b)) return false;
  const keys = Object.keys(a);
  return keys.length === Object.keys(b).length && keys.every((key) => key in b && sameValue(a[key], b[key]));
}

/** The newest answer kept under the key (by default the loader itself), or undefined before any. */
export function lastAnswer<T>(key: (() => Promise<T>) | string): T | undefined {
  return kept.get(key)?.value as T | undefined;
}

/**
 * Calls the loader and resolves with the newest answer kept under the key once it has answered,
 * its own or that of a call started later. A failure is passed on and keeps what was there.
 */
export function askKept<T>(load: () => Promise<T>, key: (() => Promise<T>) | string = load): Promise<T> {
  const call = ++calls;
  // One step after the loader's answer, as the page's own handler of it would be.
  return load().then((value) => {
    const newest = kept.get(key);
    if (!newest || newest.call < call) {
      kept.set(key, { value: newest && sameValue(newest.value, value) ? newest.value : value, call });
    }
    return kept.get(key)!.value as T;
  });
}

/**
 * Keeps a value the page learnt otherwise (the answer of a save) as the newest answer under the
 * key: reads started before it no longer replace it.
 */
export function keepAnswer<T>(key: (() => Promise<T>) | string, value: T): void {
  kept.set(key, { value, call: ++calls });
}
