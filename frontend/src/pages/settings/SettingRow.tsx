import type { ReactNode } from 'react';
import './settings.css';

interface SettingRowProps {
  icon?: ReactNode;
  title: string;
  description?: string;
  control: ReactNode;
}

/** One setting: its title and description on the left, its control on the right. */
export function SettingRow({ icon, title, description, control }: SettingRowProps) {
  return (
    <div className="setting-row">
      <div className="setting-row-text">
        <div className="setting-row-title">
          {icon && <span className="setting-row-icon">{icon}</span>}
          {title}
        </div>
        {description && <div className="setting-row-description muted">{description}</div>}
      </div>
      <div className="setting-row-control">{control}</div>
    </div>
  );
}
