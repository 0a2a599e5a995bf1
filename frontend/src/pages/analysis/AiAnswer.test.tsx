import { render } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { AiAnswer } from './AiAnswer';
import { stripThinking } from './stripThinking';

describe('stripThinking', () => {
  it.each([
    ['a block in any letter case, across lines', '<THINK>先想\n再想</Think>\n\n答案', '答案'],
    ['every block, each up to its own end tag', '<think>a</think>一<think>b</think>二', '一二'],
    ['a reply that is only a reasoning block stays whole', '  <think>只有思考</think> ', '<think>只有思考</think>'],
    ['an unclosed block is not a block', '<think>没有结尾', '<think>没有结尾'],
    ['a block ends at the first end tag, even inside another', '<think>a<think>b</think>c</think>答', 'c</think>答'],
    ['an unclosed block after a closed one stays', '<think>想</think>答<think>未完', '答<think>未完'],
    ['a stray end tag stays', '答</think>案', '答</think>案'],
    ['many unclosed blocks stay as they came', '<think>'.repeat(150_000), '<think>'.repeat(150_000)],
    ['many blocks all go', '<think>x</think>'.repeat(100_000) + '答', '答'],
  ])('%s', (_case, reply, shown) => {
    expect(stripThinking(reply)).toBe(shown);
  });
});

describe('AiAnswer', () => {
  it('renders a GFM table, strikethrough and task list with the footnote', () => {
    const { container } = render(
      <AiAnswer content={'| 队 | 分 |\n| --- | --- |\n| 巴西 | 3 |\n\n~~旧~~\n\n- [x] 完成'} />,
    );
    expect(container.querySelector('.md-body table td')).toHaveTextContent('巴西');
    expect(container.querySelector('.md-body del')).toHaveTextContent('旧');
    expect(container.querySelector('.md-body input[type=checkbox]')).toBeChecked();
    expect(container.querySelector('.ai-answer-footnote')).toHaveTextContent('✨ 本内容由 AI 生成，仅供参考，不构成投注 / 竞猜建议');
    expect(container.querySelector('.ai-answer-footnote [aria-hidden="true"]')).toHaveTextContent('✨');
  });

  it.each([
    ['a script element', '<script>window.hit = 1</script>'],
    ['an image with an error handler', '<img src="x" onerror="window.hit = 1">'],
    ['an inline tag', '说 <b>粗</b> 话'],
  ])('shows %s as text and renders no element', (_case, html) => {
    const { container } = render(<AiAnswer content={html} />);
    expect(container.querySelector('.md-body')).toHaveTextContent(html);
    expect(container.querySelector('.md-body script, .md-body img, .md-body b')).toBeNull();
  });

  it.each([
    ['javascript:alert(1)', null],
    ['JavaScript:alert(1)', null],
    ['data:text/html,<b>x</b>', null],
    ['https://example.org/a', 'https://example.org/a'],
    ['mailto:a@example.org', 'mailto:a@example.org'],
    ['xmpp:a@example.org', 'xmpp:a@example.org'],
  ])('a link to %s keeps the address %s', (url, kept) => {
    const { container } = render(<AiAnswer content={`[链接](${url}) ![图](${url})`} />);
    expect(container.querySelector('.md-body')).toHaveTextContent('链接');
    expect(container.querySelector('.md-body a')?.getAttribute('href') ?? null).toBe(kept);
    expect(container.querySelector('.md-body img')?.getAttribute('src') ?? null).toBe(kept);
  });

  it('opens a link as a new window, which the shell gives to the system browser', () => {
    const { getByText } = render(<AiAnswer content="[官网](https://example.org/) 与 <https://example.org/b>" />);
    expect(getByText('官网')).toHaveAttribute('target', '_blank');
    expect(getByText('https://example.org/b')).toHaveAttribute('target', '_blank');
  });

  it('leaves the footnote out when asked', () => {
    const { container } = render(<AiAnswer content="**粗**" footnote={false} />);
    expect(container.querySelector('strong')).toHaveTextContent('粗');
    expect(container.querySelector('.ai-answer-footnote')).toBeNull();
  });
});
