import { useEffect } from 'react';
import type { Match } from '../../api/types';
import { FLAG_SIZES, FlagIcon } from '../../components/FlagIcon';
import type { TeamName } from '../../components/teamNameLookup';
import { useFavoriteStore } from '../../stores/favoriteStore';
import { useSpoilerStore } from '../../stores/spoilerStore';
import { describeFocusMatch, focusMatchForTeam } from './focusMatch';

export function FavoriteTeamsPanel({ matches, teamName }: { matches: readonly Match[]; teamName: TeamName }) {
  const codes = useFavoriteStore((state) => state.codes);
  const load = useFavoriteStore((state) => state.load);
  const spoilerFree = useSpoilerStore((state) => state.spoilerFree);

  useEffect(() => {
    void load();
  }, [load]);

  if (codes.size === 0) {
    return <div className="favorite-empty muted">还没有关注球队，去「球队」页加星标～</div>;
  }
  return (
    <div className="favorite-list">
      {[...codes].map((code) => {
        const focus = focusMatchForTeam(matches, code);
        return (
          <div className="favorite-line" key={code}>
            <FlagIcon code={code} size={FLAG_SIZES.card} />
            <span className="favorite-name ellipsis">{teamName(code)}</span>
            <span className="favorite-focus muted ellipsis">{focus ? describeFocusMatch(focus, code, teamName, spoilerFree) : '—'}</span>
          </div>
        );
      })}
    </div>
  );
}
