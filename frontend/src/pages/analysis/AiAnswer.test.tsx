import { render, screen, waitFor } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import { AiAnswer } from './AiAnswer';
import { ANSWER_LENGTH_LIMIT } from './answerText';
import { parseAnswer } from './parseAnswer';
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

// The answer once its body is drawn.
async function answer(content: string, footnote?: boolean) {
  const { container } = render(<AiAnswer content={content} footnote={footnote} />);
  await waitFor(() => expect(container.querySelector('.md-body')).not.toBeEmptyDOMElement());
  return container;
}

describe('AiAnswer', () => {
  it('renders a GFM table, strikethrough and task list with the footnote', async () => {
    const container = await answer('| 队 | 分 |\n| --- | --- |\n| 巴西 | 3 |\n\n~~旧~~\n\n- [x] 完成');
    expect(container.querySelector('.md-body table td')).toHaveTextContent('巴西');
    expect(container.querySelector('.md-body del')).toHaveTextContent('旧');
    expect(container.querySelector('.md-body input[type=checkbox]')).toBeChecked();
    expect(container.querySelector('.ai-answer-footnote')).toHaveTextContent('✨ 本内容由 AI 生成，仅供参考，不构成投注 / 竞猜建议');
    expect(container.querySelector('.ai-answer-footnote [aria-hidden="true"]')).toHaveTextContent('✨');
    expect(container.querySelector('.ai-answer-cut')).toBeNull();
  });

  it.each([
    ['longer than the page reads', 'a'.repeat(ANSWER_LENGTH_LIMIT) + '尾巴', '尾巴'],
    ['of more items than the page draws', '- 项\n'.repeat(2_500) + '\n尾巴', '尾巴'],
    ['nested deeper than the page draws', '>'.repeat(100) + ' 尾巴', '尾巴'],
  ])('shows the beginning of a reply %s and says the rest was left out', async (_case, reply, end) => {
    const container = await answer(reply);
    expect(container.querySelector('.md-body')?.textContent).not.toContain(end);
    expect(container.querySelector('.ai-answer-cut')).toHaveTextContent('（回复过长，后续内容已省略）');
  });

  it('shows a reply that could not be parsed in time as its plain text, reasoning removed', async () => {
    vi.mocked(parseAnswer).mockResolvedValueOnce(null);
    const container = await answer('<think>想</think>**粗**\n第二行');
    expect(container.querySelector('.md-body')?.innerHTML).toBe('<p class="md-plain">**粗**\n第二行</p>');
    expect(container.querySelector('.ai-answer-cut')).toBeNull();
  });

  it.each([
    ['a script element', '<script>window.hit = 1</script>'],
    ['an image with an error handler', '<img src="x" onerror="window.hit = 1">'],
    ['an inline tag', '说 <b>粗</b> 话'],
  ])('shows %s as text and renders no element', async (_case, html) => {
    const container = await answer(html);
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
  ])('a link to %s keeps the address %s', async (url, kept) => {
    const container = await answer(`[链接](${url}) ![图](${url})`);
    expect(container.querySelector('.md-body')).toHaveTextContent('链接');
    expect(container.querySelector('.md-body a')?.getAttribute('href') ?? null).toBe(kept);
    expect(container.querySelector('.md-body img')?.getAttribute('src') ?? null).toBe(kept);
  });

  it('opens a link as a new window, which the shell gives to the system browser', async () => {
    await answer('[官网](https://example.org/) 与 <https://example.org/b>');
    expect(screen.getByText('官网')).toHaveAttribute('target', '_blank');
    expect(screen.getByText('https://example.org/b')).toHaveAttribute('target', '_blank');
  });

  it('leaves the footnote out when asked', async () => {
    const container = await answer('**粗**', false);
    expect(container.querySelector('strong')).toHaveTextContent('粗');
    expect(container.querySelector('.ai-answer-footnote')).toBeNull();
  });
});
