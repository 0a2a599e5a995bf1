import { create } from 'zustand';

const KEY = 'spoiler_free';

function readStored(): boolean {
  try {
    return window.localStorage.getItem(KEY) === 'true';
  } catch {
    return false;
  }
}

function writeStored(on: boolean): void {
  try {
    window.localStorage.setItem(KEY, on ? 'true' : 'false');
  } catch {
    // storage unavailable: the setting lives in memory only
  }
}

interface SpoilerState {
  spoilerFree: boolean;
  toggle(): void;
}

export const useSpoilerStore = create<SpoilerState>()((set, get) => ({
  spoilerFree: readStored(),
  toggle: () => {
    const next = !get().spoilerFree;
    writeStored(next);
    set({ spoilerFree: next });
  },
}));
