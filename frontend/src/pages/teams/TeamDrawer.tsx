import { Drawer } from 'antd';
import type { Match, Team } from '../../api/types';
import { CentredSpinner } from '../../components/CentredSpinner';
import { FLAG_SIZES, FlagIcon } from '../../components/FlagIcon';
import { groupLabel } from '../../components/labels';
import { MatchCard } from '../../components/MatchCard';
import type { TeamName } from '../../components/teamNameLookup';
import { useOpenAnalysis } from '../../components/useOpenAnalysis';
import { FollowStar } from './FollowStar';

interface Props {
  team: Team | null;
  matches: readonly Match[];
  loading: boolean;
  followed: boolean;
  teamName: TeamName;
  onToggleFollow(code: string): void;
  onClose(): void;
}

export function TeamDrawer({ team, matches, loading, followed, teamName, onToggleFollow, onClose }: Props) {
  const openAnalysis = useOpenAnalysis();
  const title = team && (
    <span className="team-drawer-title">
      <FlagIcon code={team.code} size={FLAG_SIZES.table} />
      <span className="ellipsis">{team.nameZh}</span>
      {team.group && <span className="team-drawer-group">{groupLabel(team.group)}</span>}
      <button
        type="button"
        className="team-drawer-star"
        aria-label={followed ? '取消关注' : '关注'}
        onClick={() => onToggleFollow(team.code)}
      >
        <FollowStar followed={followed} size={16} />
      </button>
    </span>
  );
  return (
    <Drawer open={team !== null} size={420} title={title} onClose={onClose} rootClassName="team-drawer">
      {loading ? (
        <CentredSpinner />
      ) : matches.length === 0 ? (
        <div className="team-drawer-empty muted">暂无该队赛程</div>
      ) : (
        <div className="team-drawer-matches">
          {matches.map((match) => (
            <MatchCard key={match.id} match={match} teamName={teamName} onClick={() => openAnalysis(match)} />
          ))}
        </div>
      )}
    </Drawer>
  );
}
