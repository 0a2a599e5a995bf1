import { describe, expect, it } from 'vitest';
import type { Team } from '../../api/types';
import { searchTeams } from './teamSearch';

const TEAMS: Team[] = [
  { code: 'FRA', nameZh: '法国', nameEn: 'France', group: 'I' },
  { code: 'RSA', nameZh: '南非', nameEn: 'South Africa', group: 'A' },
  { code: 'BRA', nameZh: '巴西', nameEn: 'Brazil', group: 'C' },
];

describe('searchTeams', () => {
  it.each([
    ['fr', ['FRA', 'RSA'], 'the English name without case, and the code upper-cased'],
    ['FR', ['FRA', 'RSA'], 'the English name lower-cased'],
    ['rsa', ['RSA'], 'only the code holds it'],
    ['法', ['FRA'], 'a Chinese fragment'],
    ['非', ['RSA'], 'a Chinese fragment in second place'],
    ['  bra ', ['BRA'], 'the text trimmed'],
    ['', ['FRA', 'RSA', 'BRA'], 'an empty text shows every team'],
    ['   ', ['FRA', 'RSA', 'BRA'], 'a blank text shows every team'],
    ['德国', [], 'nothing'],
  ])('%j finds %j (%s)', (text, codes) => {
    expect(searchTeams(TEAMS, text).map((team) => team.code)).toEqual(codes);
  });
});
