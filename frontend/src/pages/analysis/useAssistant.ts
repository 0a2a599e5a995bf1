import { App } from 'antd';
import { useState } from 'react';
import { analysisApi } from '../../api/commands';
import { errorCode, errorMessage } from '../../api/errors';
import type { AiConfigStatus } from '../../api/types';
import { DEFAULT_INSIGHT_PROMPT } from './insightPrompts';

const NOT_CONFIGURED = 'AI_NOT_CONFIGURED';

/**
 * The page's two uses of the user's model: assessments kept per match while the page is shown,
 * and one follow-up answer. Without a configured model both open the configuration dialog.
 */
export function useAssistant(matchId: number | null, status: AiConfigStatus | null, openConfig: () => void) {
  const { message } = App.useApp();
  const [assessments, setAssessments] = useState<ReadonlyMap<number, string>>(new Map());
  const [generating, setGenerating] = useState(false);
  const [question, setQuestion] = useState('');
  const [answer, setAnswer] = useState('');
  const [answering, setAnswering] = useState(false);
  const configured = status?.configured === true;

  const generate = async () => {
    if (matchId === null) return;
    if (!configured) return openConfig();
    setGenerating(true);
    try {
      const text = await analysisApi.aiAsk(DEFAULT_INSIGHT_PROMPT, matchId);
      // Kept under the match it was asked for, even when another one is chosen by now.
      setAssessments((current) => new Map(current).set(matchId, text));
    } catch (failure) {
      if (errorCode(failure) === NOT_CONFIGURED) openConfig();
      else message.error(errorMessage(failure));
    } finally {
      setGenerating(false);
    }
  };

  const ask = async (quick?: string) => {
    const asked = (quick ?? question).trim();
    if (!asked) return;
    if (quick !== undefined) setQuestion(quick);
    if (!configured) return openConfig();
    setAnswering(true);
    setAnswer('');
    try {
      setAnswer(await analysisApi.aiAsk(asked, matchId));
    } catch (failure) {
      if (errorCode(failure) === NOT_CONFIGURED) openConfig();
      else setAnswer(`出错了：${errorMessage(failure)}`);
    } finally {
      setAnswering(false);
    }
  };

  return {
    assessment: matchId === null ? undefined : assessments.get(matchId),
    generating,
    generate,
    question,
    setQuestion,
    answer,
    answering,
    ask,
  };
}
