import { Suspense } from 'react';
import { Outlet } from 'react-router';
import { CentredSpinner } from '../components/CentredSpinner';
import { Header } from './Header';
import { Sidebar } from './Sidebar';
import { useLayoutEvents } from './useLayoutEvents';
import './layout.css';

/** The main window's frame around the routed page. */
export function AppLayout() {
  useLayoutEvents();
  return (
    <div className="app-layout">
      <Sidebar />
      <div className="app-main">
        <Header />
        <main className="app-content pitch-head">
          <Suspense fallback={<CentredSpinner />}>
            <Outlet />
          </Suspense>
        </main>
      </div>
    </div>
  );
}
