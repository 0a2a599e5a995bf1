import { describe, expect, it } from 'vitest';
import { deferred } from '../test/deferred';
import { installFakeBridge } from '../test/fakeBridge';
import { invokeRaw, whenCallsSettled } from './bridge';

const settledYet = async (settled: Promise<void>) => {
  let done = false;
  void settled.then(() => (done = true));
  await new Promise((resume) => setTimeout(resume, 0));
  return done;
};

describe('whenCallsSettled', () => {
  it('resolves at once while no call is out', async () => {
    installFakeBridge();
    expect(await settledYet(whenCallsSettled())).toBe(true);
  });

  it.each([
    ['answered', (call: ReturnType<typeof deferred>) => call.resolve(null)],
    ['refused', (call: ReturnType<typeof deferred>) => call.reject('refused')],
  ])('resolves once the last call out is %s', async (_, end) => {
    const first = deferred();
    const last = deferred();
    const calls = [first, last];
    installFakeBridge({ slow: () => calls.shift()!.promise });
    const answers = [invokeRaw('slow'), invokeRaw('slow')].map((answer) => answer.catch(() => {}));
    const settled = whenCallsSettled();

    first.resolve(null);
    expect(await settledYet(settled)).toBe(false);
    end(last);
    await Promise.all(answers);
    expect(await settledYet(settled)).toBe(true);
  });
});
