import type { ReactNode } from 'react';

interface AnalysisCardProps {
  // The card's own class beside "analysis-card", e.g. "analysis-form".
  className: string;
  icon: ReactNode;
  title: ReactNode;
  // What the head carries at its right end: a note, buttons.
  aside?: ReactNode;
  children: ReactNode;
}

// The frame every card of the analysis page shares: the head with its icon, title and aside.
export function AnalysisCard({ className, icon, title, aside, children }: AnalysisCardProps) {
  return (
    <section className={`analysis-card ${className}`}>
      <div className="analysis-card-head">
        <h3>
          {icon} {title}
        </h3>
        {aside}
      </div>
      {children}
    </section>
  );
}
