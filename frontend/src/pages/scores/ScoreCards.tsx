import { memo } from 'react';
import type { Match } from '../../api/types';
import { MatchCard } from '../../components/MatchCard';
import { sameMatchProps } from '../../components/sameMatch';
import type { TeamName } from '../../components/teamNameLookup';
import { useOpenAnalysis } from '../../components/useOpenAnalysis';
import { useGrowingList } from '../../components/useGrowingList';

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
  /** Changes with the tab: the cards are built again from a first batch. */
  listKey: string;
}

/** The tab's matches as cards; the cards after the first batch follow frame by frame. */
export function ScoreCards({ matches, teamName, listKey }: Props) {
  const openAnalysis = useOpenAnalysis();
  const { drawn, busy, attach, pending } = useGrowingList(matches, listKey);
  return (
    <>
      <div ref={attach} className="card-grid scores-grid" aria-busy={busy}>
        {drawn.map((match) => (
          <ScoreCard key={match.id} match={match} teamName={teamName} openAnalysis={openAnalysis} />
        ))}
      </div>
      {pending}
    </>
  );
}
