import { FLAG_SIZES, FlagIcon } from './FlagIcon';
import { cardScoreText } from './scoreText';

interface Props {
  code: string;
  name: string;
  score: number | null;
  dimmed: boolean;
  masked: boolean;
  winning: boolean;
}

export function TeamScoreRow({ code, name, score, dimmed, masked, winning }: Props) {
  const quiet = masked || score === null;
  const scoreColor = quiet ? 'var(--text-muted)' : winning ? 'var(--wc-green)' : 'var(--text-primary)';
  return (
    <div className="team-score-row">
      <FlagIcon code={code} size={FLAG_SIZES.card} />
      <span className="team-score-name ellipsis" style={{ color: dimmed ? 'var(--text-secondary)' : 'var(--text-primary)' }}>
        {name}
      </span>
      <span className="team-score-value font-score tabular" style={{ color: scoreColor }}>
        {cardScoreText(score, masked)}
      </span>
    </div>
  );
}
