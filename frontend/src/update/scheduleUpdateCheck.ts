import { useUpdateStore } from '../stores/updateStore';

export const UPDATE_CHECK_DELAY_MS = 5_000;

// Once per page load: remounting the layout never schedules a second silent check.
let scheduled = false;

/** Starts the silent update check after the delay; the returned function cancels it. */
export function scheduleUpdateCheck(delay = UPDATE_CHECK_DELAY_MS): () => void {
  if (scheduled) return () => {};
  scheduled = true;
  const timer = setTimeout(() => void useUpdateStore.getState().checkUpdate(true), delay);
  return () => clearTimeout(timer);
}
