import { memo, type MouseEvent } from 'react';
import type { Team } from '../../api/types';
import { clickable } from '../../components/clickable';
import { FLAG_SIZES, FlagIcon } from '../../components/FlagIcon';
import { groupLabel } from '../../components/labels';
import { useHoverTooltip } from '../../components/useHoverTooltip';
import { FollowStar } from './FollowStar';

interface Props {
  team: Team;
  followed: boolean;
  onToggleFollow(code: string): void;
  onOpen(team: Team): void;
}

/** A team's card; it redraws only when its team or its star changed, not with the whole grid. */
export const TeamCard = memo(function TeamCard({ team, followed, onToggleFollow, onOpen }: Props) {
  const label = followed ? '取消关注' : '关注';
  const hover = useHoverTooltip(label);
  const toggle = (event: MouseEvent) => {
    // the star follows the team without opening its drawer
    event.stopPropagation();
    onToggleFollow(team.code);
  };
  return (
    <div className={`team-card${followed ? ' team-card-followed' : ''}`} {...clickable(() => onOpen(team))}>
      <button
        type="button"
        className="team-card-star"
        aria-label={label}
        onClick={toggle}
        onKeyDown={(event) => event.stopPropagation()}
        {...hover.host}
      >
        <FollowStar followed={followed} size={16} />
        {hover.tooltip}
      </button>
      <FlagIcon code={team.code} size={FLAG_SIZES.teamCard} />
      <span className="team-card-name ellipsis">{team.nameZh}</span>
      <span className="team-card-group muted">{team.group ? groupLabel(team.group) : '待定'}</span>
    </div>
  );
});
