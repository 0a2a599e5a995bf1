import { memo, useRef } from 'react';
import type { Match } from '../../api/types';
import { MatchCard } from '../../components/MatchCard';
import { PendingSpace } from '../../components/PendingSpace';
import { sameMatchProps } from '../../components/sameMatch';
import type { TeamName } from '../../components/teamNameLookup';
import { useOpenAnalysis } from '../../components/useOpenAnalysis';
import { useRenderedCount } from '../../hooks/useRenderedCount';

interface CardProps {
  match: Match;
  teamName: TeamName;
  openAnalysis: (match: Match) => void;
}

/** A card redraws only when what it shows changed, not on every reload of the list. */
const ScoreCard = memo(
  function ScoreCard({ match, teamName, openAnalysis }: CardProps) {
    return <MatchCard match={match} teamName={teamName} onClick={() => openAnalysis(match)} />;
  },
  sameMatchProps,
);

interface Props {
  matches: readonly Match[];
  teamName: TeamName;
  /** Changes with the tab: the cards are built again from a first screenful. */
  listKey: string;
}

/** The tab's matches as cards; the cards after the first screenful follow frame by frame. */
export function ScoreCards({ matches, teamName, listKey }: Props) {
  const openAnalysis = useOpenAnalysis();
  const rendered = useRenderedCount(matches.length, listKey);
  const grid = useRef<HTMLDivElement>(null);
  return (
    <>
      <div ref={grid} className="card-grid scores-grid" aria-busy={rendered < matches.length || undefined}>
        {matches.slice(0, rendered).map((match) => (
          <ScoreCard key={match.id} match={match} teamName={teamName} openAnalysis={openAnalysis} />
        ))}
      </div>
      <PendingSpace list={grid} rendered={rendered} total={matches.length} />
    </>
  );
}
