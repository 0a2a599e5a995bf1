import { describe, expect, it } from 'vitest';
import { installFakeBridge } from '../test/fakeBridge';
import { FLAG_CODES, flagUrl } from './flags';
import { teamNameFrom } from './teamNameLookup';

describe('flags and names', () => {
  it('covers the 84 teams of the built-in table', () => {
    expect(Object.keys(FLAG_CODES)).toHaveLength(84);
  });

  it.each([
    ['eng', 'https://flagcdn.com/w40/gb-eng.png'],
    ['CUW', 'https://flagcdn.com/w40/cw.png'],
    ['XYZ', undefined],
    ['', undefined],
  ])('flagUrl(%j)', (code, url) => {
    expect(flagUrl(code)).toBe(url);
  });

  it('takes the flag service the program names', () => {
    installFakeBridge();
    Object.assign(window.__KICKDESK__!, { flagService: 'http://127.0.0.1:4711' });
    expect(flagUrl('BRA')).toBe('http://127.0.0.1:4711/w40/br.png');
  });

  it('names a lower-case code and leaves an unknown code as it is', () => {
    const teamName = teamNameFrom([{ code: 'BRA', nameZh: '巴西', nameEn: 'Brazil', group: 'C' }]);
    expect(teamName('bra')).toBe('巴西');
    expect(teamName('xyz')).toBe('xyz');
  });
});
