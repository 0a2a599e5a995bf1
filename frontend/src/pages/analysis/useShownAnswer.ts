import { useEffect, useState } from 'react';
import { answerText, type AnswerText } from './answerText';
import type { AnswerTree } from './answerTree';
import { parseAnswer } from './parseAnswer';

export interface ShownAnswer {
  text: AnswerText;
  /** The parsed answer; null when it could not be parsed in time and shows as plain text. */
  tree: AnswerTree | null;
}

/**
 * What a reply shows once it is parsed. A new reply replaces the last one only when it is ready,
 * so an answer being regenerated stays readable; the first one shows nothing until then.
 */
export function useShownAnswer(content: string): ShownAnswer | null {
  const [shown, setShown] = useState<ShownAnswer | null>(null);
  useEffect(() => {
    let current = true;
    const text = answerText(content);
    void parseAnswer(text.text).then((tree) => {
      if (current) setShown({ text, tree });
    });
    return () => {
      current = false;
    };
  }, [content]);
  return shown;
}
