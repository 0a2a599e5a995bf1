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
  const scoreTone = quiet ? 'muted' : winning ? 'tone-green' : 'tone-primary';
  return (
    <div className="team-score-row">
      <FlagIcon code={code} size={FLAG_SIZES.card} />
      <span className={`team-score-name ellipsis ${dimmed ? 'tone-secondary' : 'tone-primary'}`}>
        {name}
      </span>
      <span className={`team-score-value font-score tabular ${scoreTone}`}>
        {cardScoreText(score, masked)}
      </span>
    </div>
  );
}
