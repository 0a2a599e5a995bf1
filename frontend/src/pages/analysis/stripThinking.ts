// A reasoning model's thoughts come wrapped in <think>…</think>; the user reads only the answer.
const THINK_BLOCK = /<think>[\s\S]*?<\/think>/gi;

/** The reply without its reasoning blocks; a reply that is nothing else is kept whole. */
export function stripThinking(content: string): string {
  const answer = content.replace(THINK_BLOCK, '').trim();
  return answer || content.trim();
}
