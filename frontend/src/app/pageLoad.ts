import { currentWindow } from '../ipc';

const SHOW_DELAYS_MS = [0, 500, 5_000];

/**
 * Asks the shell to show this window now and twice more later. Only the ticker's permissions
 * allow it, and the shell obeys only while the window is on the screen, so a request that comes
 * after the user hid it never undoes that; the refusals are ignored. Once the window has been
 * hidden (its × button, the toggle, the tray), the requests still pending are dropped. The shell
 * shows its windows when it creates them, so a page that starts hidden belongs to a window
 * hidden before the page ran: it asks nothing.
 */
export function requestShowAtLoad(): void {
  const window_ = currentWindow();
  if (!window_ || document.visibilityState === 'hidden') return;
  const pending = SHOW_DELAYS_MS.map((delay) => setTimeout(() => window_.show().catch(() => {}), delay));
  const dropPendingOnceHidden = () => {
    if (document.visibilityState !== 'hidden') return;
    pending.forEach((timer) => clearTimeout(timer));
    document.removeEventListener('visibilitychange', dropPendingOnceHidden);
  };
  document.addEventListener('visibilitychange', dropPendingOnceHidden);
}

export type PageMode = 'ticker' | 'main';

/**
 * The ticker window opens at "#ticker"; a window squeezed to ticker size shows it as well. A
 * viewport without area is a window not yet on the screen (the main window of a start by the
 * system waits in the tray), not a squeezed one.
 */
export function choosePageMode(location: Pick<Location, 'hash'>, width: number, height: number): PageMode {
  if (location.hash.includes('ticker')) return 'ticker';
  const squeezed = width > 0 && height > 0 && width <= 320 && height <= 90;
  return squeezed ? 'ticker' : 'main';
}

/** The route the main window opens on. */
const START_ROUTE = '/overview';

/**
 * The site's root, or the start page's file name that stands for it, opens the overview. Taking
 * that address before the router mounts draws the overview in the layout's first frame; the
 * root route's redirect would first draw the layout empty.
 */
export function openStartRoute(
  location: Pick<Location, 'pathname' | 'search' | 'hash'>,
  history: Pick<History, 'replaceState'>,
): void {
  if (location.pathname === '/' || location.pathname === '/index.html') {
    history.replaceState(null, '', `${START_ROUTE}${location.search}${location.hash}`);
  }
}
