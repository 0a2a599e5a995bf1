import { RiseOutlined } from '@ant-design/icons';
import type { MatchAnalysis } from '../../api/types';
import { FlagIcon, FLAG_SIZES } from '../../components/FlagIcon';
import type { TeamName } from '../../components/teamNameLookup';
import { AnalysisCard } from './AnalysisCard';
import { FormBadges } from './FormBadges';

export function FormCard({ analysis, teamName }: { analysis: MatchAnalysis; teamName: TeamName }) {
  const sides = [
    { code: analysis.home, form: analysis.homeForm },
    { code: analysis.away, form: analysis.awayForm },
  ];
  return (
    <AnalysisCard className="analysis-form" icon={<RiseOutlined />} title="近期状态">
      {sides.map(({ code, form }, index) => (
        <div key={index} className="analysis-form-side">
          <div className="analysis-form-team">
            <FlagIcon code={code} size={FLAG_SIZES.small} /> {teamName(code)}
          </div>
          <FormBadges form={form} />
        </div>
      ))}
    </AnalysisCard>
  );
}
