// A reasoning model's thoughts come wrapped in <think>…</think>; the user reads only the answer.
const OPEN_TAG = /<think>/gi;
const CLOSE_TAG = /<\/think>/gi;

// Where the tag next occurs from this index on, and where it ends; null when it does not.
function findTag(tag: RegExp, text: string, from: number): { start: number; end: number } | null {
  tag.lastIndex = from;
  const found = tag.exec(text);
  return found ? { start: found.index, end: tag.lastIndex } : null;
}

/**
 * The reply without its reasoning blocks, each running from an opening tag to the next closing
 * one; a reply that is nothing else is kept whole. One pass: once an opening tag has no closing
 * tag after it, no later one has either, so the rest stays as it is.
 */
export function stripThinking(content: string): string {
  const kept: string[] = [];
  let from = 0;
  for (;;) {
    const open = findTag(OPEN_TAG, content, from);
    const close = open && findTag(CLOSE_TAG, content, open.end);
    if (!open || !close) break;
    kept.push(content.slice(from, open.start));
    from = close.end;
  }
  kept.push(content.slice(from));
  const answer = kept.join('').trim();
  return answer || content.trim();
}
