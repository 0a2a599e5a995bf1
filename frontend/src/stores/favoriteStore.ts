import { create } from 'zustand';
import { favoriteApi } from '../api/commands';

interface FavoriteState {
  codes: ReadonlySet<string>;
  load(): Promise<void>;
  toggle(code: string): Promise<void>;
}

function withCode(codes: ReadonlySet<string>, code: string, present: boolean): ReadonlySet<string> {
  const next = new Set(codes);
  if (present) next.add(code);
  else next.delete(code);
  return next;
}

// Each load and each toggle takes the next number: a load's answer replaces the set only when
// nothing started after that load has changed it, so a slow answer never undoes a newer one.
let changes = 0;
let setBy = 0;

export const useFavoriteStore = create<FavoriteState>()((set, get) => ({
  codes: new Set(),
  load: async () => {
    const change = ++changes;
    try {
      const codes = await favoriteApi.get();
      if (change < setBy) return;
      setBy = change;
      set({ codes: new Set(codes.map((code) => code.toUpperCase())) });
    } catch {
      // keep what is shown
    }
  },
  // Optimistic: the star flips at once; a failed call undoes only this change, silently.
  toggle: async (rawCode) => {
    const code = rawCode.toUpperCase();
    const wasIn = get().codes.has(code);
    setBy = ++changes;
    set({ codes: withCode(get().codes, code, !wasIn) });
    try {
      await (wasIn ? favoriteApi.remove(code) : favoriteApi.add(code));
    } catch {
      set({ codes: withCode(get().codes, code, wasIn) });
    }
  },
}));
