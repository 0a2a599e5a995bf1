import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import type { HtmlTagDescriptor, IndexHtmlTransformHook, Plugin } from 'vite';
import { describe, expect, it } from 'vitest';
import darkBackground from '../src/theme/darkBackground.json';
import { colourVariables } from './colourVariables';

const FRONTEND = join(import.meta.dirname, '..');
const INDEX_HTML = readFileSync(join(FRONTEND, 'index.html'), 'utf8');

function headTags(plugin: Plugin): HtmlTagDescriptor[] {
  const transform = plugin.transformIndexHtml as IndexHtmlTransformHook;
  return transform.call(undefined as never, INDEX_HTML, { path: '/index.html', filename: 'index.html' }) as HtmlTagDescriptor[];
}

/** The page's head as written and as the build completes it, as [tag, attributes] pairs. */
function head(): [string, Record<string, unknown>][] {
  const written = [...INDEX_HTML.matchAll(/<(meta|link)\s([^>]*?)\s*\/?>/g)].map(([, tag, attributes]) => [
    tag,
    Object.fromEntries([...attributes.matchAll(/([\w-]+)(?:="([^"]*)")?/g)].map(([, name, value]) => [name, value ?? true])),
  ]) as [string, Record<string, unknown>][];
  const added = [colourVariables()].flatMap(headTags).map((tag) => [tag.tag, tag.attrs ?? {}]);
  return [...written, ...(added as [string, Record<string, unknown>][])];
}

describe("the page's head", () => {
  it('names one theme colour: the dark background the windows are painted with before the page draws', () => {
    const colours = head().filter(([tag, attributes]) => tag === 'meta' && attributes.name === 'theme-color');
    expect(colours.map(([, attributes]) => attributes.content)).toEqual([darkBackground.background]);
  });
});
