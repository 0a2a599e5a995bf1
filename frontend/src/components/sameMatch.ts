import type { Match } from '../api/types';

/** Whether two records say the same about a match: a reload that changed nothing redraws nothing. */
export function sameMatch(a: Match, b: Match): boolean {
  if (a === b) return true;
  const fields = Object.keys(a) as (keyof Match)[];
  return fields.length === Object.keys(b).length && fields.every((field) => a[field] === b[field]);
}

/** Whether a row or card showing a match would draw the same: its match alike, the rest identical. */
export function sameMatchProps<P extends { match: Match }>(before: P, after: P): boolean {
  const keys = Object.keys(before) as (keyof P)[];
  return (
    keys.length === Object.keys(after).length &&
    keys.every((key) => (key === 'match' ? sameMatch(before.match, after.match) : Object.is(before[key], after[key])))
  );
}
