import { FlagIcon, type FlagSize } from './FlagIcon';
import type { TeamName } from './teamNameLookup';

interface FlaggedTeamProps {
  code: string;
  teamName: TeamName;
  size: FlagSize;
  /** The card's own layout of the pair and of the name. */
  className: string;
  nameClassName?: string;
}

/** A team's flag above its name, as the large cards show the two sides. */
export function FlaggedTeam({ code, teamName, size, className, nameClassName }: FlaggedTeamProps) {
  return (
    <div className={className}>
      <FlagIcon code={code} size={size} />
      <span className={nameClassName ? `${nameClassName} ellipsis` : 'ellipsis'}>{teamName(code)}</span>
    </div>
  );
}
