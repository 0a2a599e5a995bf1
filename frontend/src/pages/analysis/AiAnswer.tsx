import type { AnchorHTMLAttributes } from 'react';
import Markdown, { defaultUrlTransform } from 'react-markdown';
import remarkGfm from 'remark-gfm';
import { stripThinking } from './stripThinking';
import './aiAnswer.css';

const REMARK_PLUGINS = [remarkGfm];

// An address with a refused scheme loses its attribute altogether: an empty href would reload the page.
function allowedUrl(url: string): string | undefined {
  return defaultUrlTransform(url) || undefined;
}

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

/** An assistant reply: its reasoning removed, the rest as GitHub-flavoured Markdown, raw HTML as text. */
export function AiAnswer({ content, footnote = true }: { content: string; footnote?: boolean }) {
  return (
    <div className="ai-answer">
      <div className="md-body">
        <Markdown remarkPlugins={REMARK_PLUGINS} urlTransform={allowedUrl} components={COMPONENTS}>
          {stripThinking(content)}
        </Markdown>
      </div>
      {footnote && (
        <div className="ai-answer-footnote">
          <span aria-hidden="true">✨</span> 本内容由 AI 生成，仅供参考，不构成投注 / 竞猜建议
        </div>
      )}
    </div>
  );
}
