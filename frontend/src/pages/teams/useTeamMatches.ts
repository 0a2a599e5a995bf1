import { useCallback, useEffect, useRef, useState } from 'react';
import { scheduleApi } from '../../api/commands';
import type { Match, Team } from '../../api/types';

interface TeamMatches {
  team: Team | null;
  matches: Match[];
  loading: boolean;
}

const CLOSED: TeamMatches = { team: null, matches: [], loading: false };

/**
 * The team whose drawer is open and its matches. Only the answer to the latest opening is
 * shown: a slower answer for a team opened before never lands under another team's title.
 */
export function useTeamMatches() {
  const [state, setState] = useState<TeamMatches>(CLOSED);
  const latest = useRef(0);

  const open = useCallback((team: Team) => {
    const request = ++latest.current;
    setState({ team, matches: [], loading: true });
    scheduleApi
      .getSchedule({ team: team.code })
      .catch((): Match[] => [])
      .then((matches) => {
        if (request === latest.current) setState({ team, matches, loading: false });
      });
  }, []);

  const close = useCallback(() => {
    latest.current += 1;
    setState(CLOSED);
  }, []);

  useEffect(
    () => () => {
      latest.current += 1;
    },
    [],
  );

  return { ...state, open, close };
}
