import dayjs from 'dayjs';
import 'dayjs/locale/zh-cn';
import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import { AppRoot } from './app/AppRoot';
import { choosePageMode, openStartRoute, requestShowAtLoad } from './app/pageLoad';
import { TickerRoot } from './app/TickerRoot';
import { listenTrayNavigation } from './layout/trayNavigation';
import { askVersionAtLoad } from './layout/versionAtLoad';
import { listenScheduleErrors } from './stores/scheduleErrorStore';
import { loadScoreFont } from './theme/scoreFont';
import 'virtual:colour-variables.css';
import 'virtual:score-font.css';
import './theme/global.css';

dayjs.locale('zh-cn');
requestShowAtLoad();

const mode = choosePageMode(window.location, window.innerWidth, window.innerHeight);
if (mode === 'main') {
  openStartRoute(window.location, window.history);
  listenTrayNavigation();
  listenScheduleErrors();
  askVersionAtLoad();
}
const root = createRoot(document.getElementById('root')!);
const render = () => root.render(<StrictMode>{mode === 'ticker' ? <TickerRoot /> : <AppRoot />}</StrictMode>);
// The main window's first frame with text draws the score font; the ticker does not use it.
if (mode === 'main') void loadScoreFont().then(render);
else render();
