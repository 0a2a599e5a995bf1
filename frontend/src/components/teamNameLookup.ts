import { useEffect, useMemo, useState } from 'react';
import { scheduleApi } from '../api/commands';
import type { Team } from '../api/types';
import { askKept, lastAnswer } from '../hooks/lastAnswers';
import { listen } from '../ipc';

export type TeamName = (code: string) => string;

/** Builds code -> Chinese name over the stored teams; codes without a team name themselves. */
export function teamNameFrom(teams: readonly Team[]): TeamName {
  const names = new Map(teams.map((team) => [team.code.toUpperCase(), team.nameZh]));
  return (code) => names.get(code.toUpperCase()) ?? code;
}

/**
 * The stored teams and their names, read at mount and again on every "schedule-ready"
 * (a first start's teams arrive with the first schedule load). A hook: each page keeps its own
 * copy, which starts from the teams last read.
 */
/* eslint-disable react-hooks/rules-of-hooks -- a hook under its established name, without the "use" prefix */
export function teamNameLookup(): { teamName: TeamName; teams: Team[] } {
  const [teams, setTeams] = useState<Team[]>(() => lastAnswer(scheduleApi.getTeams) ?? []);

  useEffect(() => {
    let mounted = true;
    const load = () => {
      askKept(scheduleApi.getTeams).then(
        (list) => {
          if (mounted) setTeams(list);
        },
        () => {
          // keep the names there are
        },
      );
    };
    load();
    const unlisten = listen('schedule-ready', load);
    return () => {
      mounted = false;
      unlisten();
    };
  }, []);

  const teamName = useMemo(() => teamNameFrom(teams), [teams]);
  return { teamName, teams };
}
/* eslint-enable react-hooks/rules-of-hooks */
