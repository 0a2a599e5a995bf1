import type { Match } from '../api/types';

/** Whether two records say the same about a match: a reload that changed nothing redraws nothing. */
export function sameMatch(a: Match, b: Match): boolean {
  if (a === b) return true;
  const fields = Object.keys(a) as (keyof Match)[];
  return fields.length === Object.keys(b).length && fields.every((field) => a[field] === b[field]);
}
