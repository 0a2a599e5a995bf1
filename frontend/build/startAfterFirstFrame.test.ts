import type { IndexHtmlTransformHook } from 'vite';
import { startAfterFirstFrame } from './startAfterFirstFrame';

const BUILT_PAGE = `<!doctype html><html><head><title>踢讯 Kickdesk</title>
<script type="module" crossorigin src="/assets/index-abc.js"></script>
<link rel="stylesheet" crossorigin href="/assets/style-abc.css"></head><body><div id="root"></div></body></html>`;

function transform(html: string): string {
  const hook = startAfterFirstFrame().transformIndexHtml as { handler: IndexHtmlTransformHook };
  return hook.handler.call(undefined as never, html, {} as never) as string;
}

/** Runs the page's inline starter in this document, as the page's parser would. */
function runStarter(html: string): void {
  const inline = /<script>([\s\S]*?)<\/script>/.exec(html);
  if (!inline) throw new Error('no inline starter in the page');
  new Function(inline[1])();
}

const entries = () => [...document.head.querySelectorAll<HTMLScriptElement>('script[type="module"]')];

describe('the page starts its entry script after its first frame', () => {
  let frames: FrameRequestCallback[];

  beforeEach(() => {
    vi.useFakeTimers();
    frames = [];
    vi.spyOn(window, 'requestAnimationFrame').mockImplementation((callback) => frames.push(callback));
    document.head.innerHTML = '';
  });

  afterEach(() => {
    vi.useRealTimers();
    vi.restoreAllMocks();
  });

  it('keeps the style sheet and leaves no module tag of its own in the page', () => {
    const page = transform(BUILT_PAGE);
    expect(page).toContain('<link rel="stylesheet" crossorigin href="/assets/style-abc.css">');
    expect(page).not.toContain('<script type="module"');
  });

  it.each([
    ['a drawn frame', () => frames.forEach((frame) => frame(0)), 0],
    ['a window that draws none', () => {}, 100],
  ])('starts the entry once after %s', (_, drawFrames, wait) => {
    runStarter(transform(BUILT_PAGE));
    expect(entries()).toHaveLength(0);

    drawFrames();
    vi.advanceTimersByTime(wait);
    expect(entries().map((entry) => [entry.getAttribute('src'), entry.crossOrigin])).toEqual([
      ['/assets/index-abc.js', ''],
    ]);

    frames.forEach((frame) => frame(16));
    vi.advanceTimersByTime(1_000);
    expect(entries()).toHaveLength(1);
  });

  it('refuses a page without an entry script', () => {
    expect(() => transform('<html><head></head><body></body></html>')).toThrow(/no entry script/);
  });
});
