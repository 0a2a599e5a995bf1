import { Tooltip } from 'antd';
import type { ReactNode } from 'react';
import './layout.css';

interface Props {
  children: ReactNode;
  onClick: () => void;
  tooltip: string;
  color?: string;
}

/** A square header button; without a colour of its own its icon brightens while hovered. */
export function HeaderButton({ children, onClick, tooltip, color }: Props) {
  return (
    <Tooltip title={tooltip}>
      <button
        type="button"
        className={`header-button${color ? '' : ' header-button-plain'}`}
        style={color ? { color } : undefined}
        onClick={onClick}
        aria-label={tooltip}
      >
        {children}
      </button>
    </Tooltip>
  );
}
