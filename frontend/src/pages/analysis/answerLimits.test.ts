import { describe, expect, it } from 'vitest';
import { ANSWER_LENGTH_LIMIT, answerText } from './answerText';
import { ANSWER_DEPTH_LIMIT, buildAnswerTree } from './answerTree';

describe('answerText', () => {
  const limit = ANSWER_LENGTH_LIMIT;
  it.each([
    ['a reply at the limit stays whole', 'a'.repeat(limit), limit, false],
    ['a longer one is cut at the limit', 'a'.repeat(limit + 1), limit, true],
    ['never inside a character outside the basic plane', 'a'.repeat(limit - 1) + '😀', limit - 1, true],
    ['the reasoning is removed before counting', '<think>' + 'x'.repeat(limit) + '</think>答', 1, false],
  ])('%s', (_case, reply, length, cut) => {
    const shown = answerText(reply);
    expect([shown.text.length, shown.cut]).toEqual([length, cut]);
  });
});

describe('buildAnswerTree', () => {
  const depth = (node: { children?: unknown[] }): number =>
    1 + Math.max(0, ...(node.children ?? []).map((child) => depth(child as { children?: unknown[] })));

  it('keeps an ordinary answer whole, without source positions', () => {
    const { root, cut } = buildAnswerTree('**主队**状态更好\n\n- 一\n- 二');
    expect(cut).toBe(false);
    expect(JSON.stringify(root)).not.toContain('position');
  });

  it('turns raw HTML into text and drops addresses of refused schemes', () => {
    const { root } = buildAnswerTree('<b>粗</b> [链接](javascript:alert(1))');
    const paragraph = root.children[0] as { children: { type: string; tagName?: string; value?: string; properties?: object }[] };
    expect(paragraph.children.filter((node) => node.type === 'text').map((node) => node.value)).toContain('<b>');
    expect(paragraph.children.find((node) => node.tagName === 'a')?.properties).toEqual({});
  });

  it('ends a tree nested too deeply at the limit', () => {
    const { root, cut } = buildAnswerTree('>'.repeat(ANSWER_DEPTH_LIMIT * 2) + ' 深');
    expect(cut).toBe(true);
    expect(depth(root)).toBeLessThanOrEqual(ANSWER_DEPTH_LIMIT + 1);
  });
});
