import { create } from 'zustand';
import { errorMessage } from '../api/errors';
import { checkForUpdate, type Update } from '../ipc';

/** Where the update check's toasts go: the component kit's messages of the main window. */
export interface UpdateToasts {
  success(text: string): unknown;
  warning(text: string): unknown;
}

let toasts: UpdateToasts | null = null;

/** Binds the toasts of the window's component kit; null unbinds them. */
export function bindUpdateToasts(sink: UpdateToasts | null): void {
  toasts = sink;
}

interface UpdateState {
  update: Update | null;
  modalOpen: boolean;
  checking: boolean;
  checkUpdate(silent?: boolean): Promise<void>;
  closeModal(): void;
}

export const useUpdateStore = create<UpdateState>()((set, get) => ({
  update: null,
  modalOpen: false,
  checking: false,
  // One check at a time; a silent check tells nothing unless it finds a release.
  checkUpdate: async (silent = false) => {
    if (get().checking) return;
    set({ checking: true });
    try {
      const update = await checkForUpdate();
      if (update) set({ update, modalOpen: true });
      else if (!silent) toasts?.success('当前已是最新版本');
    } catch (failure) {
      if (!silent) toasts?.warning(`检查更新失败: ${errorMessage(failure)}`);
    } finally {
      set({ checking: false });
    }
  },
  closeModal: () => set({ modalOpen: false }),
}));
