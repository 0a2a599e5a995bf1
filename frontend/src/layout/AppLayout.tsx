import { Suspense, useEffect } from 'react';
import { Outlet, useLocation } from 'react-router';
import { CentredSpinner } from '../components/CentredSpinner';
import { scheduleUpdateCheck } from '../update/scheduleUpdateCheck';
import { UpdateDialog } from '../update/UpdateDialog';
import { Header } from './Header';
import { Sidebar } from './Sidebar';
import { useLayoutEvents } from './useLayoutEvents';
import './layout.css';

/** Stands in the content area while the page's code is still loading. */
function PagePlaceholder() {
  return (
    <div className="page-placeholder" aria-busy="true">
      <CentredSpinner />
    </div>
  );
}

/** The main window's frame around the routed page. */
export function AppLayout() {
  useLayoutEvents();
  useEffect(() => scheduleUpdateCheck(), []);
  const { pathname } = useLocation();
  return (
    <div className="app-layout">
      <Sidebar />
      <div className="app-main">
        <Header />
        <main className="app-content pitch-head">
          {/* One boundary per page: the page left behind unmounts at once instead of waiting,
              hidden, for the next page's code. */}
          <Suspense key={pathname} fallback={<PagePlaceholder />}>
            <Outlet />
          </Suspense>
        </main>
      </div>
      <UpdateDialog />
    </div>
  );
}
