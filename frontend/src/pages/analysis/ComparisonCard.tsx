import { BarChartOutlined } from '@ant-design/icons';
import type { MatchAnalysis } from '../../api/types';
import { AnalysisCard } from './AnalysisCard';
import { comparisonWidths } from './comparisonWidths';

export function ComparisonCard({ analysis }: { analysis: MatchAnalysis }) {
  const widths = comparisonWidths(analysis.comparisons);
  return (
    <AnalysisCard className="analysis-comparison" icon={<BarChartOutlined />} title="数据对比">
      {analysis.comparisons.map((row, index) => (
        <div key={row.label} className="comparison-row">
          <div className="comparison-line">
            <span className="comparison-value font-score" style={{ color: 'var(--wc-green)' }}>
              {row.home}
            </span>
            <span className="muted">{row.label}</span>
            <span className="comparison-value font-score" style={{ color: 'var(--wc-info)' }}>
              {row.away}
            </span>
          </div>
          <div className="comparison-bar">
            <div className="comparison-half comparison-half-home">
              <div style={{ width: `${widths[index].home}%` }} />
            </div>
            <div className="comparison-half comparison-half-away">
              <div style={{ width: `${widths[index].away}%` }} />
            </div>
          </div>
        </div>
      ))}
      <div className="analysis-note muted">{analysis.note}</div>
    </AnalysisCard>
  );
}
