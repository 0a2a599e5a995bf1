import { CheckOutlined, TrophyOutlined } from '@ant-design/icons';
import type { Match, PickOutcome } from '../../api/types';
import { pickLabelFor } from '../../components/labels';
import type { TeamName } from '../../components/teamNameLookup';

const OUTCOMES: readonly PickOutcome[] = ['HOME_WIN', 'DRAW', 'AWAY_WIN'];

interface PickCardProps {
  match: Match;
  pick: PickOutcome | undefined;
  teamName: TeamName;
  onPick: (pick: PickOutcome) => void;
}

export function PickCard({ match, pick, teamName, onPick }: PickCardProps) {
  const label = (outcome: PickOutcome) => pickLabelFor(outcome, teamName(match.home), teamName(match.away));
  return (
    <section className="analysis-card analysis-pick">
      <div className="analysis-card-head">
        <h3>
          <TrophyOutlined /> 趣味预测
        </h3>
        <span className="analysis-card-note muted">独立娱乐 · 纯虚拟荣誉 · 与 AI 分析无关</span>
      </div>
      <div className="analysis-small muted">开赛前可改；猜着玩、自娱自乐，不构成任何投注 / 竞猜建议。</div>
      <div className="pick-buttons">
        {OUTCOMES.map((outcome) => (
          <button
            type="button"
            key={outcome}
            className={`pick-button${pick === outcome ? ' pick-button-chosen' : ''}`}
            onClick={() => onPick(outcome)}
          >
            {pick === outcome && <CheckOutlined />}
            <span className="ellipsis">{label(outcome)}</span>
          </button>
        ))}
      </div>
      {pick && <div className="analysis-small muted">已猜「{label(pick)}」，可在「我的预测」查看战绩。</div>}
    </section>
  );
}
