import { Tooltip } from 'antd';
import { useEffect, useRef, useState, type ReactNode } from 'react';
import './hoverTooltip.css';

// The kit's own wait before a hover tooltip opens: a pointer passing over a list opens none.
const OPEN_DELAY_MS = 100;

export interface HoverTooltip {
  /** For the element the tooltip belongs to, which must be positioned (`position: relative`). */
  host: { onMouseEnter: () => void; onMouseLeave: () => void };
  /** To place inside that element: nothing until the pointer first enters it. */
  tooltip: ReactNode;
}

/**
 * The kit's hover tooltip for an element of a long list, set up only when the pointer first enters
 * it: building the list builds no tooltip. The tooltip hangs on a layer that covers the element,
 * so the element itself is never built anew and a click on it always lands. The element's own
 * entering and leaving open and close it, since a pointer that comes to rest on the element never
 * enters the layer put under it.
 */
export function useHoverTooltip(title: string | undefined): HoverTooltip {
  const [armed, setArmed] = useState(false);
  const [open, setOpen] = useState(false);
  const opening = useRef(0);
  useEffect(() => () => window.clearTimeout(opening.current), []);
  return {
    host: {
      onMouseEnter: () => {
        setArmed(true);
        window.clearTimeout(opening.current);
        opening.current = window.setTimeout(() => setOpen(true), OPEN_DELAY_MS);
      },
      onMouseLeave: () => {
        window.clearTimeout(opening.current);
        setOpen(false);
      },
    },
    tooltip: armed && title && (
      <Tooltip title={title} open={open} onOpenChange={setOpen}>
        <span className="hover-tooltip-layer" />
      </Tooltip>
    ),
  };
}
