import { create } from 'zustand';
import { listen } from '../ipc';

/** One failed schedule load as "schedule-error" reported it; each report is a new object. */
export interface ScheduleFailure {
  payload: unknown;
}

interface ScheduleErrorState {
  /** The last failure that no later "schedule-ready", retry or close has settled. */
  failure: ScheduleFailure | null;
  /** Settles this failure, unless a newer one has come in since. */
  settle(failure: ScheduleFailure): void;
}

export const useScheduleErrorStore = create<ScheduleErrorState>()((set, get) => ({
  failure: null,
  settle: (failure) => {
    if (get().failure === failure) set({ failure: null });
  },
}));

/**
 * Keeps the schedule load's outcome from the moment the page loads: the first load ends while
 * the agreement may still be open, before the layout that shows its warning exists.
 */
export function listenScheduleErrors(): () => void {
  const unlisteners = [
    listen('schedule-error', (payload) => useScheduleErrorStore.setState({ failure: { payload } })),
    listen('schedule-ready', () => useScheduleErrorStore.setState({ failure: null })),
  ];
  return () => unlisteners.forEach((unlisten) => unlisten());
}
