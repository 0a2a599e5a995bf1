import { FLAG_SIZES, FlagIcon } from '../../components/FlagIcon';
import { bracketScore } from './bracketSides';

interface Props {
  code: string;
  name: string;
  score: number | null;
  winning: boolean;
  masked: boolean;
}

export function BracketTeamRow({ code, name, score, winning, masked }: Props) {
  const shown = bracketScore(score, winning, masked);
  return (
    <div className="bracket-team-row">
      <FlagIcon code={code} size={FLAG_SIZES.small} />
      <span className="bracket-team-name ellipsis" style={{ color: winning ? 'var(--text-primary)' : 'var(--text-secondary)' }}>
        {name}
      </span>
      <span className="bracket-team-score font-score tabular" style={{ color: shown.color }}>
        {shown.text}
      </span>
    </div>
  );
}
