import { describe, expect, it } from 'vitest';
import { deferred } from '../test/deferred';
import { askKept, keepAnswer, lastAnswer } from './lastAnswers';

describe('last answers', () => {
  it('keeps the answer of the call started last, whatever order the answers arrive in', async () => {
    const calls = [deferred(), deferred()];
    const pending = [...calls];
    const load = () => calls.shift()!.promise;
    expect(lastAnswer(load)).toBeUndefined();
    const older = askKept(load);
    const newer = askKept(load);
    pending[1].resolve('newer');
    expect(await newer).toBe('newer');
    pending[0].resolve('older');
    expect(await older).toBe('newer');
    expect(lastAnswer(load)).toBe('newer');
  });

  it('keeps the last good answer through a failure, under the loader or a key of its own', async () => {
    let answer: () => Promise<string> = async () => 'first';
    const load = () => answer();
    await askKept(load);
    await askKept(load, 'match 7');
    answer = () => Promise.reject(new Error('offline'));
    await expect(askKept(load)).rejects.toThrow('offline');
    expect(lastAnswer(load)).toBe('first');
    expect(lastAnswer('match 7')).toBe('first');
    expect(lastAnswer('match 8')).toBeUndefined();
  });

  it('keeps a saved value over a read started before the save', async () => {
    const read = deferred();
    const load = () => read.promise;
    const reading = askKept(load);
    keepAnswer(load, 'saved');
    read.resolve('read before');
    expect(await reading).toBe('saved');
    expect(lastAnswer(load)).toBe('saved');
  });

  it('resolves with the kept value itself when a new answer equals it, so pages see no change', async () => {
    let answer: unknown = [{ id: 1, home: 'BRA', homeScore: null, stages: ['group'] }];
    const load = async () => answer;
    const first = await askKept(load);
    answer = [{ id: 1, home: 'BRA', homeScore: null, stages: ['group'] }];
    expect(await askKept(load)).toBe(first);
    answer = new Map([[1, 'DRAW']]);
    const picks = await askKept(load);
    answer = new Map([[1, 'DRAW']]);
    expect(await askKept(load)).toBe(picks);
    for (const changed of [
      [{ id: 1, home: 'BRA', homeScore: 0, stages: ['group'] }],
      [{ id: 1, home: 'BRA', homeScore: null, stages: ['group'], venue: '' }],
      [{ id: 1, home: 'BRA', homeScore: null, stages: [] }],
      [],
      new Map([[1, 'HOME_WIN']]),
    ]) {
      answer = changed;
      expect(await askKept(load)).toBe(changed);
    }
  });
});

describe('each test', () => {
  const late = deferred();
  const load = () => late.promise;

  it('may end with an answer kept and a call still out', async () => {
    keepAnswer(load, 'kept');
    void askKept(load);
    expect(lastAnswer(load)).toBe('kept');
  });

  it('starts from no answer kept, even when a call of the test before answers meanwhile', async () => {
    late.resolve('late');
    await late.promise;
    await Promise.resolve();
    expect(lastAnswer(load)).toBeUndefined();
  });
});
