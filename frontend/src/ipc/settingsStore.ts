import { shellOperation } from './bridge';

/** The shell's key-value store file of the front end's own settings. */
export interface SettingsStore {
  get(key: string): Promise<unknown>;
  set(key: string, value: unknown): Promise<void>;
  save(): Promise<void>;
}

const PATH = 'settings.json';

const SETTINGS: SettingsStore = {
  get: (key) => shellOperation('store', 'get', { path: PATH, key }),
  set: async (key, value) => {
    await shellOperation('store', 'set', { path: PATH, key, value });
  },
  save: async () => {
    await shellOperation('store', 'save', { path: PATH });
  },
};

// One opening per page, that is per bridge the shell injected; a failed one is tried again.
const openings = new WeakMap<object, Promise<SettingsStore>>();
const NO_BRIDGE = {};

/** Opens settings.json once; later calls share that opening. */
export function openSettingsStore(): Promise<SettingsStore> {
  const owner = window.__KICKDESK__ ?? NO_BRIDGE;
  let opening = openings.get(owner);
  if (!opening) {
    opening = shellOperation('store', 'load', { path: PATH }).then(
      () => SETTINGS,
      (failure: unknown) => {
        openings.delete(owner);
        throw failure;
      },
    );
    openings.set(owner, opening);
  }
  return opening;
}
