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

// The pick card goes once the chosen match kicks off.
const PICKABLE_CHECK_MS = 15_000;

export default function AnalysisPage() {
  const { message } = App.useApp();
  const { teamName } = teamNameLookup();
  const location = useLocation();
  // The match a card asked for counts only when the page opens.
  const [askedId] = useState<unknown>(() => (location.state as { matchId?: unknown } | null)?.matchId);
  const [matches, setMatches] = useState<Match[] | null>(null);
  const [chosenId, setChosenId] = useState<number | null>(null);
  const [status, setStatus] = useState<AiConfigStatus | null>(null);
  const [picks, setPicks] = useState<ReadonlyMap<number, PickOutcome>>(new Map());
  const [configOpen, setConfigOpen] = useState(false);
  const openConfig = () => setConfigOpen(true);

  useEffect(() => {
    let mounted = true;
    aiConfigApi.getConfig().then(
      (answer) => mounted && setStatus(answer),
      () => {},
    );
    scheduleApi.getSchedule().then(
      (list) => {
        if (!mounted) return;
        setMatches(list);
        setChosenId(defaultMatchId(list, askedId, Date.now()));
      },
      () => mounted && setMatches([]),
    );
    predictionApi.get().then(
      (list) => mounted && setPicks(new Map(list.map((prediction) => [prediction.matchId, prediction.pick]))),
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

  const savePick = async (outcome: PickOutcome) => {
    if (!chosen) return;
    try {
      await predictionApi.save(chosen.id, outcome);
      setPicks((current) => new Map(current).set(chosen.id, outcome));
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
      <AiConfigDialog open={configOpen} onClose={() => setConfigOpen(false)} onSaved={setStatus} />
    </div>
  );
}
