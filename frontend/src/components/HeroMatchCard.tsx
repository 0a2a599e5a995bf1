import { AimOutlined, FireOutlined, RightOutlined } from '@ant-design/icons';
import { Tooltip } from 'antd';
import type { Match } from '../api/types';
import { clickable } from './clickable';
import { FLAG_SIZES } from './FlagIcon';
import { FlaggedTeam } from './FlaggedTeam';
import { groupLabel } from './labels';
import { hasBothScores } from './scoreText';
import { SparkleIcon } from './SparkleIcon';
import type { TeamName } from './teamNameLookup';
import './match.css';

interface Props {
  match: Match;
  live: boolean;
  teamName: TeamName;
  spoilerFree: boolean;
  onClick: () => void;
}

export function HeroMatchCard({ match, live, teamName, spoilerFree, onClick }: Props) {
  const showScore = !spoilerFree && hasBothScores(match);
  return (
    <Tooltip title="查看 AI 分析">
      <div className="hero-card field-lines" {...clickable(onClick)}>
        <div className="hero-top">
          {live ? (
            <span className="hero-pill hero-pill-live">
              <span className="live-dot" />
              LIVE · 进行中
            </span>
          ) : (
            <span className="hero-pill hero-pill-next">
              <AimOutlined />
              {' 下一场关注'}
            </span>
          )}
          <span className="hero-where muted ellipsis">
            {match.group ? `${groupLabel(match.group)} · ` : ''}
            {match.venue || match.beijingKickoff}
          </span>
        </div>
        <div className="hero-middle">
          <FlaggedTeam
            code={match.home}
            teamName={teamName}
            size={FLAG_SIZES.hero}
            className="hero-team"
            nameClassName="hero-team-name"
          />
          <div className="hero-centre">
            {showScore ? (
              <div className="hero-score font-score tabular">
                {match.homeScore}
                <span className="muted"> - </span>
                {match.awayScore}
              </div>
            ) : (
              <div className="hero-vs font-score muted">VS</div>
            )}
            {live ? (
              <div className="tone-red">
                <FireOutlined /> 进行中
              </div>
            ) : (
              <div className="tone-secondary">{match.beijingKickoff}</div>
            )}
          </div>
          <FlaggedTeam
            code={match.away}
            teamName={teamName}
            size={FLAG_SIZES.hero}
            className="hero-team"
            nameClassName="hero-team-name"
          />
        </div>
        <div className="hero-bottom muted">
          <SparkleIcon className="tone-gold" />
          {' 点击查看 AI 分析'}
          <RightOutlined />
        </div>
      </div>
    </Tooltip>
  );
}
