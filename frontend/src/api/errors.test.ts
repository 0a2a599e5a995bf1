import { describe, expect, it } from 'vitest';
import { errorCode, errorMessage, toAppError } from './errors';

describe('toAppError', () => {
  it.each([
    ['an error payload keeps its code and message', { code: 'NOT_FOUND', message: '未找到: 比赛 9 不存在' }, 'NOT_FOUND', '未找到: 比赛 9 不存在'],
    ['an object with only a message is UNKNOWN', { message: 'boom' }, 'UNKNOWN', 'boom'],
    ['an object whose code is not text falls to its message', { code: 7, message: 'seven' }, 'UNKNOWN', 'seven'],
    ['an Error thrown by the page is UNKNOWN with its message', new Error('render failed'), 'UNKNOWN', 'render failed'],
    ['a plain text from the shell is UNKNOWN with that text', 'Command get_schedul not found', 'UNKNOWN', 'Command get_schedul not found'],
    ['a text holding a payload is read as that pair', '{"code":"INVALID_INPUT","message":"参数无效: x"}', 'INVALID_INPUT', '参数无效: x'],
    ['a text holding JSON without the pair keeps the whole text', '{"error":"nope"}', 'UNKNOWN', '{"error":"nope"}'],
    ['a text holding a payload with an empty code keeps the whole text', '{"code":"","message":"m"}', 'UNKNOWN', '{"code":"","message":"m"}'],
    ['null becomes its text form', null, 'UNKNOWN', 'null'],
    ['a number becomes its text form', 42, 'UNKNOWN', '42'],
    ['an object without a message becomes its text form', { code: 'X' }, 'UNKNOWN', '[object Object]'],
  ])('%s', (_case, failure, code, message) => {
    expect(toAppError(failure)).toEqual({ code, message });
    expect(errorCode(failure)).toBe(code);
    expect(errorMessage(failure)).toBe(message);
  });
});
