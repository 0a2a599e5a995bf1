import dayjs from 'dayjs';
import 'dayjs/locale/zh-cn';
import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import { AppRoot } from './app/AppRoot';
import { choosePageMode, openStartRoute, requestShowAtLoad } from './app/pageLoad';
import { TickerRoot } from './app/TickerRoot';
import { listenTrayNavigation } from './layout/trayNavigation';
import { listenScheduleErrors } from './stores/scheduleErrorStore';
import 'virtual:colour-variables.css';
import './theme/global.css';

dayjs.locale('zh-cn');
requestShowAtLoad();

const mode = choosePageMode(window.location, window.innerWidth, window.innerHeight);
if (mode === 'main') {
  openStartRoute(window.location, window.history);
  listenTrayNavigation();
  listenScheduleErrors();
}
createRoot(document.getElementById('root')!).render(
  <StrictMode>{mode === 'ticker' ? <TickerRoot /> : <AppRoot />}</StrictMode>,
);
