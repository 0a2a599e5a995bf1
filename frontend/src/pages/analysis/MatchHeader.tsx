import { Select } from 'antd';
import type { Match } from '../../api/types';
import { FLAG_SIZES } from '../../components/FlagIcon';
import { FlaggedTeam } from '../../components/FlaggedTeam';
import { SparkleIcon } from '../../components/SparkleIcon';
import type { TeamName } from '../../components/teamNameLookup';

interface MatchHeaderProps {
  matches: readonly Match[];
  chosen: Match | null;
  teamName: TeamName;
  onChoose: (matchId: number) => void;
}

export function MatchHeader({ matches, chosen, teamName, onChoose }: MatchHeaderProps) {
  const options = matches.map((match) => ({
    value: match.id,
    label: `${teamName(match.home)} vs ${teamName(match.away)} · ${match.beijingKickoff}`,
  }));
  return (
    <div className="analysis-header field-lines">
      <div className="analysis-header-top">
        <span className="analysis-header-caption muted">
          <SparkleIcon className="tone-gold" /> 赛前 AI 洞察
        </span>
        <Select
          className="analysis-match-choice"
          variant="borderless"
          showSearch={{ optionFilterProp: 'label' }}
          placeholder="切换场次"
          value={chosen?.id}
          options={options}
          onChange={onChoose}
          style={{ width: 280 }}
        />
      </div>
      {chosen && (
        <div className="analysis-header-teams">
          <FlaggedTeam code={chosen.home} teamName={teamName} size={FLAG_SIZES.hero} className="analysis-header-team" nameClassName="analysis-header-name" />
          <span className="analysis-header-vs font-score muted">VS</span>
          <FlaggedTeam code={chosen.away} teamName={teamName} size={FLAG_SIZES.hero} className="analysis-header-team" nameClassName="analysis-header-name" />
        </div>
      )}
    </div>
  );
}
