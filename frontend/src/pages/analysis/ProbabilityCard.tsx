import { DashboardOutlined, InfoCircleOutlined } from '@ant-design/icons';
import type { MatchAnalysis } from '../../api/types';
import { SparkleIcon } from '../../components/SparkleIcon';
import type { TeamName } from '../../components/teamNameLookup';
import { AnalysisCard } from './AnalysisCard';
import { EloBar } from './EloBar';
import { ProbabilityBar } from './ProbabilityBar';

export function ProbabilityCard({ analysis, teamName }: { analysis: MatchAnalysis; teamName: TeamName }) {
  return (
    <AnalysisCard
      className="analysis-probability"
      icon={<SparkleIcon className="tone-gold" />}
      title="胜负概率测算（资讯参考）"
      aside={<span className="analysis-card-note muted">基于 Elo 评分模型</span>}
    >
      <div className="analysis-elo">
        <div className="analysis-elo-line muted">
          <span>
            <DashboardOutlined /> 赛前实力评分 · Elo
          </span>
          <span>评分差 {Math.abs(analysis.homeElo - analysis.awayElo)}</span>
        </div>
        <div className="analysis-elo-row">
          <span className="analysis-elo-value font-score" style={{ color: 'var(--wc-green)' }}>
            {analysis.homeElo}
          </span>
          <EloBar homeElo={analysis.homeElo} awayElo={analysis.awayElo} />
          <span className="analysis-elo-value font-score" style={{ color: 'var(--wc-info)' }}>
            {analysis.awayElo}
          </span>
        </div>
      </div>
      <div className="analysis-probability-bars">
        <ProbabilityBar label={`${teamName(analysis.home)}胜`} flag={analysis.home} percent={analysis.homeWinProb} colour="var(--wc-green)" />
        <ProbabilityBar label="平局" flag={null} percent={analysis.drawProb} colour="var(--text-muted)" />
        <ProbabilityBar label={`${teamName(analysis.away)}胜`} flag={analysis.away} percent={analysis.awayWinProb} colour="var(--wc-info)" />
      </div>
      <div className="analysis-foot muted">
        <InfoCircleOutlined /> 概率为统计模型估算，比赛存在偶然性，仅供观赛参考，非投注建议。
      </div>
    </AnalysisCard>
  );
}
