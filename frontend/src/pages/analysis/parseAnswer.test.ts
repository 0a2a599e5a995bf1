import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { AnswerRequest } from './answerTree.worker';
import type * as ParseAnswer from './parseAnswer';

type Module = typeof ParseAnswer;
let parseAnswer: Module['parseAnswer'];
let PARSE_TIME_LIMIT_MS: Module['PARSE_TIME_LIMIT_MS'];

// A worker that answers what `reply` says, at once, or never when it says undefined.
class FakeWorker {
  static started: FakeWorker[] = [];
  static reply: (text: string) => unknown = (text) => ({ root: text, cut: false });
  onmessage: ((event: MessageEvent) => void) | null = null;
  onerror: ((event: Event) => void) | null = null;
  terminated = false;
  constructor() {
    FakeWorker.started.push(this);
  }
  postMessage({ id, text }: AnswerRequest) {
    const tree = FakeWorker.reply(text);
    if (tree !== undefined) queueMicrotask(() => this.onmessage?.({ data: { id, tree } } as MessageEvent));
  }
  terminate() {
    this.terminated = true;
  }
}

describe('parseAnswer', () => {
  // Each case with a module of its own, so with no worker started yet.
  beforeEach(async () => {
    vi.resetModules();
    ({ parseAnswer, PARSE_TIME_LIMIT_MS } = await vi.importActual<Module>('./parseAnswer'));
    vi.useFakeTimers();
    FakeWorker.started = [];
    vi.stubGlobal('Worker', FakeWorker);
  });
  afterEach(() => vi.unstubAllGlobals());

  it('answers with the tree the worker made, one worker for every reply', async () => {
    FakeWorker.reply = (text) => ({ root: `树 ${text}`, cut: false });
    expect(await parseAnswer('一')).toEqual({ root: '树 一', cut: false });
    expect(await parseAnswer('二')).toEqual({ root: '树 二', cut: false });
    expect(FakeWorker.started).toHaveLength(1);
  });

  it('gives up on a reply the worker is stuck on, ends that worker and parses the next on a new one', async () => {
    FakeWorker.reply = (text) => (text === '卡住' || FakeWorker.started.length === 1 ? undefined : { root: text, cut: false });
    const stuck = parseAnswer('卡住');
    const behind = parseAnswer('后面');
    await vi.advanceTimersByTimeAsync(PARSE_TIME_LIMIT_MS);
    expect(await stuck).toBeNull();
    expect(await behind).toEqual({ root: '后面', cut: false });
    expect(FakeWorker.started.map((worker) => worker.terminated)).toEqual([true, false]);
  });

  it('shows every waiting reply as plain text when the worker cannot run', async () => {
    FakeWorker.reply = () => undefined;
    const waiting = [parseAnswer('一'), parseAnswer('二')];
    FakeWorker.started[0].onerror?.(new Event('error'));
    expect(await Promise.all(waiting)).toEqual([null, null]);
  });
});
