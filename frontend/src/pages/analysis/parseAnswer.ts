import type { AnswerTree } from './answerTree';
import type { AnswerReply, AnswerRequest } from './answerTree.worker';

/** How long a reply may take to parse before it is shown as plain text instead. */
export const PARSE_TIME_LIMIT_MS = 4_000;

interface Pending {
  text: string;
  resolve: (tree: AnswerTree | null) => void;
  timer?: ReturnType<typeof setTimeout>;
}

// One worker parses every answer of the page, in the order they came.
let worker: Worker | null = null;
const pending = new Map<number, Pending>();
let nextId = 1;

function settle(id: number, tree: AnswerTree | null) {
  const call = pending.get(id);
  if (!call) return;
  pending.delete(id);
  clearTimeout(call.timer);
  call.resolve(tree);
}

function stopWorker() {
  worker?.terminate();
  worker = null;
}

function startWorker(): Worker {
  const started = new Worker(new URL('./answerTree.worker.ts', import.meta.url), { type: 'module' });
  started.onmessage = ({ data }: MessageEvent<AnswerReply>) => settle(data.id, data.tree);
  // A worker that cannot run leaves every answer waiting for it as plain text.
  started.onerror = () => {
    if (worker !== started) return;
    stopWorker();
    for (const id of [...pending.keys()]) settle(id, null);
  };
  return started;
}

function send(id: number, call: Pending) {
  call.timer = setTimeout(() => giveUp(id), PARSE_TIME_LIMIT_MS);
  worker ??= startWorker();
  worker.postMessage({ id, text: call.text } satisfies AnswerRequest);
}

// The oldest request is the one the worker is stuck on: it is ended, and the requests behind
// it go to a new one.
function giveUp(id: number) {
  settle(id, null);
  stopWorker();
  for (const [other, call] of pending) {
    clearTimeout(call.timer);
    send(other, call);
  }
}

/**
 * The tree of a reply's text, parsed off the page's thread; null when the parser failed or took
 * longer than the limit.
 */
export function parseAnswer(text: string): Promise<AnswerTree | null> {
  const id = nextId++;
  return new Promise((resolve) => {
    const call: Pending = { text, resolve };
    pending.set(id, call);
    try {
      send(id, call);
    } catch {
      settle(id, null);
    }
  });
}
