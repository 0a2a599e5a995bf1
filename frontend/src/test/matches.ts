import type { Match } from '../api/types';

let nextId = 1;

/** A match with plausible defaults; tests override what they look at. */
export function aMatch(fields: Partial<Match> = {}): Match {
  return {
    id: nextId++,
    utcKickoff: '2026-06-20T19:00:00Z',
    beijingKickoff: '2026-06-21 03:00',
    stage: 'group',
    group: 'C',
    home: 'BRA',
    away: 'MAR',
    homeScore: null,
    awayScore: null,
    status: 'SCHEDULED',
    venue: 'MetLife Stadium',
    ...fields,
  };
}
