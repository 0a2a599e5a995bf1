import type { DownloadEvent } from '../ipc';

export type UpdatePhase = 'found' | 'downloading' | 'downloaded';

export interface DownloadState {
  phase: UpdatePhase;
  percent: number;
  received: number;
  /** The announced length; 0 when the server announced none. */
  total: number;
}

export type DownloadAction =
  | { type: 'start' }
  | { type: 'event'; event: DownloadEvent }
  | { type: 'installed' }
  | { type: 'failed' }
  | { type: 'reset' };

export const FOUND: DownloadState = { phase: 'found', percent: 0, received: 0, total: 0 };

function afterEvent(state: DownloadState, event: DownloadEvent): DownloadState {
  switch (event.event) {
    case 'Started':
      return event.data.contentLength != null ? { ...state, total: event.data.contentLength } : state;
    case 'Progress': {
      const received = state.received + event.data.chunkLength;
      const percent = state.total > 0 ? Math.round((received / state.total) * 100) : state.percent;
      return { ...state, received, percent };
    }
    // The whole package is here; it is verified and installed before the call completes, and only
    // then may the program restart into it.
    case 'Finished':
      return { ...state, percent: 100 };
  }
}

/** The update dialog's phase and counters through one download and install. */
export function downloadReducer(state: DownloadState, action: DownloadAction): DownloadState {
  switch (action.type) {
    // Every attempt counts from zero, so a retry after a failure shows its own bytes.
    case 'start':
      return { ...FOUND, phase: 'downloading' };
    case 'event':
      return afterEvent(state, action.event);
    case 'installed':
      return { ...state, phase: 'downloaded' };
    case 'failed':
      return { ...state, phase: 'found' };
    case 'reset':
      return FOUND;
  }
}
