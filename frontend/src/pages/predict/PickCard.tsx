import { AimOutlined, AppstoreOutlined, CheckOutlined, InfoCircleOutlined, RightOutlined } from '@ant-design/icons';
import type { Match, MatchPickHint, PickOutcome } from '../../api/types';
import { FLAG_SIZES } from '../../components/FlagIcon';
import { FlaggedTeam } from '../../components/FlaggedTeam';
import { matchLabel, outcomeByTeams, PICK_OUTCOMES } from '../../components/labels';
import { SparkleIcon } from '../../components/SparkleIcon';
import type { TeamName } from '../../components/teamNameLookup';
import { PickHintBox } from './PickHintBox';

interface PickCardProps {
  match: Match | null;
  upcomingCount: number;
  pick: PickOutcome | null;
  hint: MatchPickHint | null;
  teamName: TeamName;
  onPick(outcome: PickOutcome): void;
  onNext(): void;
  onBatch(): void;
  onAnalysis(match: Match): void;
}

/** One upcoming match to guess, with the model's chances and the three outcomes. */
export function PickCard({ match, upcomingCount, pick, hint, teamName, onPick, onNext, onBatch, onAnalysis }: PickCardProps) {
  return (
    <section className="predict-card">
      <div className="predict-card-head">
        <span className="predict-heading">
          <AimOutlined style={{ color: 'var(--wc-gold)' }} /> 来猜这场（开赛前可改）
        </span>
        <span className="predict-head-actions">
          {upcomingCount > 0 && (
            <button type="button" className="predict-batch-button" onClick={onBatch}>
              <AppstoreOutlined /> 批量预测
            </button>
          )}
          {upcomingCount >= 2 && (
            <button type="button" className="predict-next-button" onClick={onNext}>
              换一场 <RightOutlined />
            </button>
          )}
        </span>
      </div>
      {match ? (
        <div className="pick-box">
          <div className="pick-box-top muted">
            <span>{`${matchLabel(match)} · 北京时间 ${match.beijingKickoff}`}</span>
            <span>未开赛</span>
          </div>
          <div className="pick-teams">
            <FlaggedTeam
              code={match.home}
              teamName={teamName}
              size={FLAG_SIZES.countdown}
              className="pick-team"
            />
            <span className="font-score pick-vs muted">VS</span>
            <FlaggedTeam
              code={match.away}
              teamName={teamName}
              size={FLAG_SIZES.countdown}
              className="pick-team"
            />
          </div>
          {hint && <PickHintBox match={match} hint={hint} teamName={teamName} />}
          <div className="pick-buttons">
            {PICK_OUTCOMES.map((outcome) => (
              <button
                type="button"
                key={outcome}
                className={`pick-button${pick === outcome ? ' pick-button-chosen' : ''}`}
                aria-pressed={pick === outcome}
                onClick={() => onPick(outcome)}
              >
                <span className="pick-button-label">
                  {pick === outcome && <CheckOutlined />}
                  {outcomeByTeams(match, outcome, teamName)}
                </span>
                {pick === outcome && <span className="pick-button-note muted">我猜这个</span>}
              </button>
            ))}
          </div>
        </div>
      ) : (
        <div className="predict-empty muted">暂无可预测的比赛</div>
      )}
      <div className="pick-foot">
        <span className="muted">
          <InfoCircleOutlined /> 比赛结束后自动公布答案（结果取自公开赛事数据），纯属娱乐。
        </span>
        {match && (
          <button type="button" className="pick-analysis-link" onClick={() => onAnalysis(match)}>
            <SparkleIcon /> 看这场完整 AI 分析 <RightOutlined />
          </button>
        )}
      </div>
    </section>
  );
}
