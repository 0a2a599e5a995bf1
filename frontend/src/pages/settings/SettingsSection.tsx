import type { ReactNode } from 'react';
import './settings.css';

interface SettingsSectionProps {
  id?: string;
  icon: ReactNode;
  title: string;
  hint?: string;
  children: ReactNode;
}

/** A card of the settings page, headed by its icon, title and optional hint. */
export function SettingsSection({ id, icon, title, hint, children }: SettingsSectionProps) {
  return (
    <section id={id} className="settings-section">
      <div className="settings-section-head">
        {icon}
        <span>{title}</span>
        {hint && <span className="settings-section-hint muted">{hint}</span>}
      </div>
      {children}
    </section>
  );
}
