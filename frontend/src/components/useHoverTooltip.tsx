import { Tooltip } from 'antd';
import { useState, type ReactNode } from 'react';
import './hoverTooltip.css';

export interface HoverTooltip {
  /** For the element the tooltip belongs to, which must be positioned (`position: relative`). */
  onMouseEnter: () => void;
  /** To place inside that element: nothing until the pointer first enters it. */
  tooltip: ReactNode;
}

/**
 * The kit's hover tooltip for an element of a long list, set up only when the pointer first enters
 * it: building the list builds no tooltip. The tooltip hangs on a layer that covers the element,
 * so the element itself is never built anew and a click on it always lands; the pointer's next
 * move over it opens the tooltip as usual.
 */
export function useHoverTooltip(title: string | undefined): HoverTooltip {
  const [armed, setArmed] = useState(false);
  return {
    onMouseEnter: () => setArmed(true),
    tooltip: armed && title && (
      <Tooltip title={title}>
        <span className="hover-tooltip-layer" />
      </Tooltip>
    ),
  };
}
