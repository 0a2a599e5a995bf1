import type { KeyboardEvent } from 'react';

/** Makes a card act as a button: focusable, and Enter or Space acts like a click. */
export function clickable(onClick: () => void) {
  return {
    role: 'button',
    tabIndex: 0,
    onClick,
    onKeyDown: (event: KeyboardEvent) => {
      if (event.key === 'Enter' || event.key === ' ') {
        event.preventDefault();
        onClick();
      }
    },
  } as const;
}
