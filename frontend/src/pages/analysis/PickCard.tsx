import { CheckOutlined, TrophyOutlined } from '@ant-design/icons';
import type { Match, PickOutcome } from '../../api/types';
import { outcomeByTeams, PICK_OUTCOMES } from '../../components/labels';
import type { TeamName } from '../../components/teamNameLookup';
import { AnalysisCard } from './AnalysisCard';

interface PickCardProps {
  match: Match;
  pick: PickOutcome | undefined;
  teamName: TeamName;
  onPick: (pick: PickOutcome) => void;
}

export function PickCard({ match, pick, teamName, onPick }: PickCardProps) {
  const label = (outcome: PickOutcome) => outcomeByTeams(match, outcome, teamName);
  return (
    <AnalysisCard
      className="analysis-pick"
      icon={<TrophyOutlined />}
      title="趣味预测"
      aside={<span className="analysis-card-note muted">独立娱乐 · 纯虚拟荣誉 · 与 AI 分析无关</span>}
    >
      <div className="analysis-small muted">开赛前可改；猜着玩、自娱自乐，不构成任何投注 / 竞猜建议。</div>
      <div className="analysis-pick-buttons">
        {PICK_OUTCOMES.map((outcome) => (
          <button
            type="button"
            key={outcome}
            className={`analysis-pick-button${pick === outcome ? ' analysis-pick-button-chosen' : ''}`}
            onClick={() => onPick(outcome)}
          >
            {pick === outcome && <CheckOutlined />}
            <span className="ellipsis">{label(outcome)}</span>
          </button>
        ))}
      </div>
      {pick && <div className="analysis-small muted">已猜「{label(pick)}」，可在「我的预测」查看战绩。</div>}
    </AnalysisCard>
  );
}
