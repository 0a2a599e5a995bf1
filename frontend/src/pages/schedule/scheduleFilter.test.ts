import { describe, expect, it } from 'vitest';
import { aMatch } from '../../test/matches';
import { teamNameFrom } from '../../components/teamNameLookup';
import { filterSchedule, groupOptions, stageOptions, type ScheduleSelection } from './scheduleFilter';

const teamName = teamNameFrom([
  { code: 'BRA', nameZh: '巴西', nameEn: 'Brazil', group: 'C' },
  { code: 'MAR', nameZh: '摩洛哥', nameEn: 'Morocco', group: 'C' },
  { code: 'MEX', nameZh: '墨西哥', nameEn: 'Mexico', group: 'A' },
]);

const brazil = aMatch({ home: 'BRA', away: 'MAR', group: 'C', venue: 'MetLife Stadium' });
const mexico = aMatch({ home: 'MEX', away: 'RSA', group: 'A', venue: 'Estadio Azteca' });
const quarter = aMatch({ home: 'W89', away: 'W90', group: '', stage: 'quarter', venue: 'Gillette Stadium' });
const all = [brazil, mexico, quarter];

const none: ScheduleSelection = { group: null, stage: null, keyword: '' };

describe('filterSchedule', () => {
  it.each([
    ['no filter keeps every match', none, [brazil, mexico, quarter]],
    ['"BRA" finds Brazil by code', { ...none, keyword: 'BRA' }, [brazil]],
    ['"bra" finds nothing: the case is kept', { ...none, keyword: 'bra' }, []],
    ['a Chinese name finds its team', { ...none, keyword: '巴西' }, [brazil]],
    ['a code without a stored name still matches', { ...none, keyword: 'RSA' }, [mexico]],
    ['the keyword is trimmed', { ...none, keyword: '  Azteca ' }, [mexico]],
    ['a venue word finds every match there', { ...none, keyword: 'Stadium' }, [brazil, quarter]],
    ['group A', { ...none, group: 'A' }, [mexico]],
    ['stage quarter', { ...none, stage: 'quarter' }, [quarter]],
    ['group A with the quarter-final stage shows nothing', { ...none, group: 'A', stage: 'quarter' }, []],
    ['group and keyword together', { ...none, group: 'C', keyword: 'Azteca' }, []],
  ])('%s', (_case, selection, expected) => {
    expect(filterSchedule(all, selection, teamName)).toEqual(expected);
  });

  it('offers the groups ascending and the stages in tournament order', () => {
    const final = aMatch({ group: '', stage: 'final' });
    expect(groupOptions([brazil, final, mexico, quarter])).toEqual(['A', 'C']);
    expect(stageOptions([final, quarter, brazil])).toEqual(['group', 'quarter', 'final']);
  });
});
