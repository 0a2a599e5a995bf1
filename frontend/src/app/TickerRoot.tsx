import { useLayoutEffect } from 'react';
import { ErrorBoundary } from '../components/ErrorBoundary';
import { DARK_COLOURS } from '../theme/palette';
import { TickerBar } from '../ticker/TickerBar';

const TICKER_BACKGROUND = DARK_COLOURS['--bg-primary'];

/** The ticker window's page: no kit provider, no router, no theme attribute. */
export function TickerRoot() {
  useLayoutEffect(() => {
    const root = document.getElementById('root');
    for (const element of [document.documentElement, document.body, root]) {
      if (element) element.style.background = TICKER_BACKGROUND;
    }
    if (root) root.style.minHeight = '100vh';
  }, []);
  return (
    <ErrorBoundary>
      <TickerBar />
    </ErrorBoundary>
  );
}
