import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import type { HtmlTagDescriptor, IndexHtmlTransformHook, Plugin } from 'vite';
import { describe, expect, it } from 'vitest';
import darkBackground from '../src/theme/darkBackground.json';
import { SCORE_FONT_WEIGHTS } from '../src/theme/scoreFontFiles';
import { colourVariables } from './colourVariables';
import { rajdhaniFonts } from './rajdhaniFonts';

const FRONTEND = join(import.meta.dirname, '..');
const INDEX_HTML = readFileSync(join(FRONTEND, 'index.html'), 'utf8');

function headTags(plugin: Plugin): HtmlTagDescriptor[] {
  const { handler } = plugin.transformIndexHtml as { handler: IndexHtmlTransformHook };
  return handler.call(undefined as never, INDEX_HTML, { path: '/index.html', filename: 'index.html' }) as HtmlTagDescriptor[];
}

function servedModule(plugin: Plugin, id: string): string {
  const call = (hook: unknown, arg: string) => (hook as (this: never, id: string) => string).call(undefined as never, arg);
  return call(plugin.load, call(plugin.resolveId, id));
}

/** Every style sheet of the page: the ones in src/ and the ones the build serves. */
function styleSheets(): string[] {
  const files = readdirSync(join(FRONTEND, 'src'), { recursive: true, encoding: 'utf8' }).filter((file) =>
    file.endsWith('.css'),
  );
  return [
    ...files.map((file) => readFileSync(join(FRONTEND, 'src', file), 'utf8')),
    servedModule(rajdhaniFonts(), 'virtual:score-font.css'),
  ];
}

/** The page's head as written and as the build completes it, as [tag, attributes] pairs. */
function head(): [string, Record<string, unknown>][] {
  const written = [...INDEX_HTML.matchAll(/<(meta|link)\s([^>]*?)\s*\/?>/g)].map(([, tag, attributes]) => [
    tag,
    Object.fromEntries([...attributes.matchAll(/([\w-]+)(?:="([^"]*)")?/g)].map(([, name, value]) => [name, value ?? true])),
  ]) as [string, Record<string, unknown>][];
  const added = [rajdhaniFonts(), colourVariables()].flatMap(headTags).map((tag) => [tag.tag, tag.attrs ?? {}]);
  return [...written, ...(added as [string, Record<string, unknown>][])];
}

describe("the page's head and style sheets", () => {
  it('name one theme colour: the dark background the windows are painted with before the page draws', () => {
    const colours = head().filter(([tag, attributes]) => tag === 'meta' && attributes.name === 'theme-color');
    expect(colours.map(([, attributes]) => attributes.content)).toEqual([darkBackground.background]);
  });

  it('declare each weight of the score font once, preload its file and nothing else', () => {
    const faces = styleSheets().flatMap((sheet) =>
      [...sheet.matchAll(/@font-face\s*{([^}]*)}/g)]
        .map(([, face]) => face)
        .filter((face) => face.includes('Rajdhani'))
        .map((face) => [Number(/font-weight:\s*(\d+)/.exec(face)?.[1]), /url\('([^']+)'\)/.exec(face)?.[1]]),
    );
    const preloads = head()
      .filter(([tag, attributes]) => tag === 'link' && attributes.rel === 'preload' && attributes.as === 'font')
      .map(([, attributes]) => attributes.href);
    expect(faces.map(([weight]) => weight)).toEqual([...SCORE_FONT_WEIGHTS]);
    expect(preloads).toEqual(faces.map(([, file]) => file));
  });
});
