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

let opening: Promise<SettingsStore> | null = null;

/** Opens settings.json once per page; later calls share that opening. A failed one is retried. */
export function openSettingsStore(): Promise<SettingsStore> {
  opening ??= shellOperation('store', 'load', { path: PATH }).then(
    () => SETTINGS,
    (failure: unknown) => {
      opening = null;
      throw failure;
    },
  );
  return opening;
}
