import { askKept } from '../hooks/lastAnswers';
import { appVersion } from '../ipc';

/**
 * Asks for the application's version as the page loads. Answered before the stored agreement
 * lets the layout in, it is there when the sidebar is first drawn: its footer's first frame
 * already ends with the version.
 */
export function askVersionAtLoad(): void {
  askKept(appVersion).catch(() => {
    // the sidebar asks again
  });
}
