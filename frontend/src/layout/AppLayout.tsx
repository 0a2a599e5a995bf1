import { useEffect } from 'react';
import { Outlet } from 'react-router';
import { scheduleUpdateCheck } from '../update/scheduleUpdateCheck';
import { UpdateDialog } from '../update/UpdateDialog';
import { Header } from './Header';
import { Sidebar } from './Sidebar';
import { usePageOpensAtTop } from './usePageOpensAtTop';
import { useLayoutEvents } from './useLayoutEvents';
import './layout.css';

/** The main window's frame around the routed page. */
export function AppLayout() {
  useLayoutEvents();
  useEffect(() => scheduleUpdateCheck(), []);
  const content = usePageOpensAtTop();
  return (
    <div className="app-layout">
      <Sidebar />
      <div className="app-main">
        <Header />
        <main ref={content} className="app-content pitch-head">
          <Outlet />
        </main>
      </div>
      <UpdateDialog />
    </div>
  );
}
