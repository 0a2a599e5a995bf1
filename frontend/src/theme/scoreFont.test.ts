import { loadScoreFont } from './scoreFont';

/** A font set whose loads settle only when the test says so. */
function fontSet() {
  const loads = new Map<string, { resolve: () => void; reject: () => void }>();
  const fonts = {
    load: vi.fn(
      (font: string) =>
        new Promise<FontFace[]>((resolve, reject) => loads.set(font, { resolve: () => resolve([]), reject })),
    ),
  } as unknown as FontFaceSet;
  return { fonts, loads };
}

async function settles(promise: Promise<void>): Promise<boolean> {
  let settled = false;
  void promise.then(() => (settled = true));
  await vi.advanceTimersByTimeAsync(0);
  return settled;
}

describe('the score font before the first text', () => {
  beforeEach(() => vi.useFakeTimers());

  it('waits for each of its weights', async () => {
    const { fonts, loads } = fontSet();
    const loading = loadScoreFont(fonts);
    expect([...loads.keys()]).toEqual(['500 1em Rajdhani', '600 1em Rajdhani', '700 1em Rajdhani']);
    loads.get('500 1em Rajdhani')!.resolve();
    loads.get('700 1em Rajdhani')!.resolve();
    expect(await settles(loading)).toBe(false);
    loads.get('600 1em Rajdhani')!.resolve();
    expect(await settles(loading)).toBe(true);
  });

  it.each([
    ['fails', (load: { reject: () => void }) => load.reject(), 0],
    ['never comes', () => {}, 1_000],
  ])('does not hold the page when a weight %s', async (_, settle, wait) => {
    const { fonts, loads } = fontSet();
    const loading = loadScoreFont(fonts);
    loads.get('500 1em Rajdhani')!.resolve();
    loads.get('600 1em Rajdhani')!.resolve();
    settle(loads.get('700 1em Rajdhani')!);
    if (wait > 0) {
      await vi.advanceTimersByTimeAsync(wait - 1);
      expect(await settles(loading)).toBe(false);
      await vi.advanceTimersByTimeAsync(1);
    }
    expect(await settles(loading)).toBe(true);
  });
});
