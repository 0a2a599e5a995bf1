/// <reference lib="webworker" />
import { buildAnswerTree, type AnswerTree } from './answerTree';

export interface AnswerRequest {
  id: number;
  text: string;
}

/** The tree for a request, or null when the parser gave up (a depth it cannot follow). */
export interface AnswerReply {
  id: number;
  tree: AnswerTree | null;
}

// Markdown is parsed here, away from the page: some texts cost the parser far more than their length.
self.onmessage = ({ data }: MessageEvent<AnswerRequest>) => {
  let tree: AnswerReply['tree'] = null;
  try {
    tree = buildAnswerTree(data.text);
  } catch {
    // Left to the page to show as plain text.
  }
  self.postMessage({ id: data.id, tree } satisfies AnswerReply);
};
