import { useEffect } from 'react';
import { useNavigate } from 'react-router';
import { listen } from '../ipc';

let navigateInLayout: ((path: string) => void) | null = null;

/**
 * Opens the page that the tray or the hot key asks for ("tray-navigate"), heard for as long as
 * the page lives: inside the layout's router while it is shown, else by moving the page's address,
 * where the router starts once it is shown (after the agreement, or after the error display).
 */
export function listenTrayNavigation(): () => void {
  return listen('tray-navigate', (payload) => {
    if (typeof payload !== 'string') return;
    if (navigateInLayout) navigateInLayout(payload);
    else window.history.pushState(null, '', payload);
  });
}

/** While the layout is mounted, tray requests navigate in its router as new history entries. */
export function useTrayNavigation(): void {
  const navigate = useNavigate();
  useEffect(() => {
    const open = (path: string) => void navigate(path);
    navigateInLayout = open;
    return () => {
      if (navigateInLayout === open) navigateInLayout = null;
    };
  }, [navigate]);
}
