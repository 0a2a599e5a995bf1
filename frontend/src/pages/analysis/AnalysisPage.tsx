import { App } from 'antd';
import { useEffect, useState } from 'react';
import { useLocation } from 'react-router';
import { aiConfigApi, predictionApi, scheduleApi } from '../../api/commands';
import { errorMessage } from '../../api/errors';
import type { AiConfigStatus, Match, PickOutcome } from '../../api/types';
import { AiConfigDialog } from '../../aiConfig/AiConfigDialog';
import { CentredSpinner } from '../../components/CentredSpinner';
import { isUpcoming } from '../../components/kickoff';
import { teamNameLookup } from '../../components/teamNameLookup';
import { askKept, keepAnswer, lastAnswer } from '../../hooks/lastAnswers';
import { useNow } from '../../hooks/useNow';
import { AnalysisNotice } from './AnalysisNotice';
import { AssessmentCard } from './AssessmentCard';
import { ComparisonCard } from './ComparisonCard';
import { defaultMatchId } from './defaultMatch';
import { FollowUpCard } from './FollowUpCard';
import { FormCard } from './FormCard';
import { MatchHeader } from './MatchHeader';
import { PickCard } from './PickCard';
import { ProbabilityCard } from './ProbabilityCard';
import { useAssistant } from './useAssistant';
import { useMatchAnalysis } from './useMatchAnalysis';
import './analysis.css';

type Picks = ReadonlyMap<number, PickOutcome>;

// The user's picks by match id, kept under this loader so that a pick saved here shows at once
// when the page is shown again.
const loadPicks = async (): Promise<Picks> =>
  new Map((await predictionApi.get()).map((prediction) => [prediction.matchId, prediction.pick]));

const NO_PICKS: Picks = new Map();

// The pick card goes once the chosen match kicks off.
const PICKABLE_CHECK_MS = 15_000;

export default function AnalysisPage() {
  const { message } = App.useApp();
  const { teamName } = teamNameLookup();
  const location = useLocation();
  // The match a card asked for counts only when the page opens.
  const [askedId] = useState<unknown>(() => (location.state as { matchId?: unknown } | null)?.matchId);
  // A page shown again starts from the answers its loads last gave; they are read again at once.
  const [matches, setMatches] = useState<Match[] | null>(() => lastAnswer(scheduleApi.getSchedule) ?? null);
  const [chosenId, setChosenId] = useState<number | null>(() => (matches ? defaultMatchId(matches, askedId, Date.now()) : null));
  const [status, setStatus] = useState<AiConfigStatus | null>(() => lastAnswer(aiConfigApi.getConfig) ?? null);
  const [picks, setPicks] = useState<Picks>(() => lastAnswer(loadPicks) ?? NO_PICKS);
  const [configOpen, setConfigOpen] = useState(false);
  const openConfig = () => setConfigOpen(true);

  useEffect(() => {
    let mounted = true;
    askKept(aiConfigApi.getConfig).then(
      (answer) => mounted && setStatus(answer),
      () => {},
    );
    askKept(scheduleApi.getSchedule).then(
      (list) => {
        if (!mounted) return;
        setMatches(list);
        // A match chosen from the last answer stays chosen while the new list still holds it.
        setChosenId((chosen) => (list.some((match) => match.id === chosen) ? chosen : defaultMatchId(list, askedId, Date.now())));
      },
      () => mounted && setMatches((shown) => shown ?? []),
    );
    askKept(loadPicks).then(
      (answer) => mounted && setPicks(answer),
      () => {},
    );
    return () => {
      mounted = false;
    };
  }, [askedId]);

  const now = useNow(PICKABLE_CHECK_MS);
  const { analysis, loading } = useMatchAnalysis(chosenId);
  const assistant = useAssistant(chosenId, status, openConfig);
  const chosen = matches?.find((match) => match.id === chosenId) ?? null;
  const pick = chosen ? picks.get(chosen.id) : undefined;

  const configSaved = (saved: AiConfigStatus) => {
    keepAnswer(aiConfigApi.getConfig, saved);
    setStatus(saved);
  };

  const savePick = async (outcome: PickOutcome) => {
    if (!chosen) return;
    try {
      await predictionApi.save(chosen.id, outcome);
      const saved = new Map(lastAnswer(loadPicks) ?? NO_PICKS).set(chosen.id, outcome);
      keepAnswer(loadPicks, saved);
      setPicks(saved);
      message.success('已记录你的预测（纯娱乐，可在「我的预测」查看战绩）');
    } catch (failure) {
      message.error(errorMessage(failure));
    }
  };

  return (
    <div className="analysis-page">
      <AnalysisNotice />
      <MatchHeader matches={matches ?? []} chosen={chosen} teamName={teamName} onChoose={setChosenId} />
      {loading || matches === null ? (
        <CentredSpinner />
      ) : analysis ? (
        <div className="analysis-grid">
          <ProbabilityCard analysis={analysis} teamName={teamName} />
          <FormCard analysis={analysis} teamName={teamName} />
          <AssessmentCard
            assessment={assistant.assessment}
            generating={assistant.generating}
            status={status}
            onGenerate={assistant.generate}
            onOpenConfig={openConfig}
          />
          {chosen && isUpcoming(chosen, now) && <PickCard match={chosen} pick={pick} teamName={teamName} onPick={savePick} />}
          <ComparisonCard analysis={analysis} />
        </div>
      ) : (
        <div className="analysis-empty muted">暂无可分析的比赛</div>
      )}
      <FollowUpCard
        match={chosen}
        teamName={teamName}
        status={status}
        question={assistant.question}
        answer={assistant.answer}
        answering={assistant.answering}
        onQuestionChange={assistant.setQuestion}
        onAsk={assistant.ask}
        onOpenConfig={openConfig}
      />
      <AiConfigDialog open={configOpen} onClose={() => setConfigOpen(false)} onSaved={configSaved} />
    </div>
  );
}
