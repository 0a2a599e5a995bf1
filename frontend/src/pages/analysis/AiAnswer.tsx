import { toJsxRuntime } from 'hast-util-to-jsx-runtime';
import { useMemo, type AnchorHTMLAttributes } from 'react';
import { Fragment, jsx, jsxs } from 'react/jsx-runtime';
import { useShownAnswer, type ShownAnswer } from './useShownAnswer';
import './aiAnswer.css';

// A reply never navigates the window: its links open as new windows, which the shell hands to the
// system browser for the web and mail schemes and refuses otherwise.
function AnswerLink({ href, title, children }: AnchorHTMLAttributes<HTMLAnchorElement>) {
  if (!href) return <span>{children}</span>;
  return (
    <a href={href} title={title} target="_blank" rel="noreferrer">
      {children}
    </a>
  );
}

const COMPONENTS = { a: AnswerLink };

function answerBody({ text, tree }: ShownAnswer) {
  if (!tree) return <p className="md-plain">{text.text}</p>;
  return toJsxRuntime(tree.root, { Fragment, jsx, jsxs, components: COMPONENTS, ignoreInvalidStyle: true, passKeys: true });
}

/**
 * An assistant reply: its reasoning removed, the rest as GitHub-flavoured Markdown, raw HTML as
 * text; a reply too long to draw shows its beginning and says so.
 */
export function AiAnswer({ content, footnote = true }: { content: string; footnote?: boolean }) {
  const shown = useShownAnswer(content);
  const body = useMemo(() => shown && answerBody(shown), [shown]);
  const cut = shown !== null && (shown.text.cut || shown.tree?.cut === true);
  return (
    <div className="ai-answer">
      <div className="md-body">{body}</div>
      {cut && <div className="ai-answer-cut">（回复过长，后续内容已省略）</div>}
      {footnote && (
        <div className="ai-answer-footnote">
          <span aria-hidden="true">✨</span> 本内容由 AI 生成，仅供参考，不构成投注 / 竞猜建议
        </div>
      )}
    </div>
  );
}
