import { stripThinking } from './stripThinking';

/**
 * The most of a reply the page reads and draws. Replies are asked for with a limit of 1024
 * tokens, a few thousand characters; anything longer is a broken or hostile service, and
 * drawing all of it would hold the page up for seconds.
 */
export const ANSWER_LENGTH_LIMIT = 12_000;

export interface AnswerText {
  text: string;
  /** Whether the end of the reply was left out. */
  cut: boolean;
}

/** The part of a reply that is shown: its reasoning removed, then cut at the limit. */
export function answerText(content: string): AnswerText {
  const text = stripThinking(content);
  if (text.length <= ANSWER_LENGTH_LIMIT) return { text, cut: false };
  // Never between the two halves of a character outside the basic plane.
  const end = /[\uD800-\uDBFF]/.test(text[ANSWER_LENGTH_LIMIT - 1]) ? ANSWER_LENGTH_LIMIT - 1 : ANSWER_LENGTH_LIMIT;
  return { text: text.slice(0, end), cut: true };
}
