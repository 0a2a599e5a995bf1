import type { Element, ElementContent, Root, RootContent } from 'hast';
import { urlAttributes } from 'html-url-attributes';
import { defaultUrlTransform } from 'react-markdown';
import remarkGfm from 'remark-gfm';
import remarkParse from 'remark-parse';
import remarkRehype from 'remark-rehype';
import { unified } from 'unified';

// What one reply may draw. A few thousand characters of real Markdown make a few hundred nodes,
// nested a dozen deep; a table row or a bracket can make many more, which the page could not
// lay out without freezing.
const ANSWER_NODE_LIMIT = 4_000;
export const ANSWER_DEPTH_LIMIT = 32;

export interface AnswerTree {
  root: Root;
  /** Whether nodes past the limits were left out. */
  cut: boolean;
}

// GitHub-flavoured Markdown to an HTML tree; raw HTML stays in it as raw nodes, shown as text below.
const processor = unified().use(remarkParse).use(remarkGfm).use(remarkRehype, { allowDangerousHtml: true });

// An address with a refused scheme loses its attribute altogether: an empty href would reload the page.
function keepAllowedUrls(element: Element) {
  for (const [name, tags] of Object.entries(urlAttributes)) {
    if (!Object.hasOwn(element.properties, name)) continue;
    if (tags !== null && !tags.includes(element.tagName)) continue;
    const url = defaultUrlTransform(String(element.properties[name] ?? ''));
    if (url) element.properties[name] = url;
    else delete element.properties[name];
  }
}

interface Budget {
  nodes: number;
}

// Makes one node safe to draw and bounds its children: raw HTML becomes its text, refused
// addresses go, positions go (they only weigh on the copy to the page). The first node past a
// limit ends the tree there, so what stays is a beginning of the answer. False when it ended.
function bound(node: Root | Element, depth: number, budget: Budget): boolean {
  const kept: (RootContent | ElementContent)[] = [];
  let whole = true;
  for (const child of node.children) {
    if (budget.nodes >= ANSWER_NODE_LIMIT || depth >= ANSWER_DEPTH_LIMIT) {
      whole = false;
      break;
    }
    budget.nodes += 1;
    const shown: RootContent = child.type === 'raw' ? { type: 'text', value: child.value } : child;
    delete shown.position;
    kept.push(shown);
    if (shown.type === 'element') {
      keepAllowedUrls(shown);
      if (!bound(shown, depth + 1, budget)) {
        whole = false;
        break;
      }
    }
  }
  node.children = kept as ElementContent[];
  return whole;
}

/** A reply's text as the tree of elements the page draws, within the limits above. */
export function buildAnswerTree(text: string): AnswerTree {
  const root = processor.runSync(processor.parse(text)) as Root;
  delete root.position;
  return { root, cut: !bound(root, 0, { nodes: 0 }) };
}
