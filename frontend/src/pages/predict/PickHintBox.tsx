import type { Match, MatchPickHint } from '../../api/types';
import { SparkleIcon } from '../../components/SparkleIcon';
import type { TeamName } from '../../components/teamNameLookup';
import { outcomeByTeams, PICK_OUTCOMES } from '../../components/labels';
import { favoredOutcome, outcomePercent } from './pickLogic';

/** The model's chances for the match, offered as neutral information. */
export function PickHintBox({ match, hint, teamName }: { match: Match; hint: MatchPickHint; teamName: TeamName }) {
  const favored = favoredOutcome(hint);
  const figureLabel = {
    HOME_WIN: `${teamName(match.home)}胜`,
    DRAW: '平',
    AWAY_WIN: `${teamName(match.away)}胜`,
  };
  return (
    <div className="pick-hint">
      <div className="pick-hint-head">
        <span>
          <SparkleIcon className="tone-gold" /> AI 测算（Elo 模型 · 资讯参考，非建议）
        </span>
        <span>{`模型看好：${outcomeByTeams(match, favored, teamName)}`}</span>
      </div>
      <div className="pick-hint-figures">
        {PICK_OUTCOMES.map((outcome) => (
          <span key={outcome}>
            {figureLabel[outcome]}
            <b className={outcome === favored ? 'pick-hint-favored' : undefined}>{`${outcomePercent(hint, outcome)}%`}</b>
          </span>
        ))}
      </div>
    </div>
  );
}
