import { create } from 'zustand';
import { openSettingsStore } from '../ipc';
import { AGREEMENT_VERSION } from '../product/agreementVersion';

const KEY = 'agreement_accepted_version';

interface AgreementState {
  ready: boolean;
  acceptedVersion: string | null;
  accepted: boolean;
  load(): Promise<void>;
  accept(): Promise<void>;
}

export const useAgreementStore = create<AgreementState>()((set) => ({
  ready: false,
  acceptedVersion: null,
  accepted: false,
  load: async () => {
    try {
      const store = await openSettingsStore();
      const stored = await store.get(KEY);
      const version = typeof stored === 'string' ? stored : null;
      set({ acceptedVersion: version, accepted: version === AGREEMENT_VERSION, ready: true });
    } catch (failure) {
      console.error('读取协议同意状态失败:', failure);
      set({ acceptedVersion: null, accepted: false, ready: true });
    }
  },
  // The state changes only once the file is saved; a failure reaches the caller.
  accept: async () => {
    const store = await openSettingsStore();
    await store.set(KEY, AGREEMENT_VERSION);
    await store.save();
    set({ acceptedVersion: AGREEMENT_VERSION, accepted: true });
  },
}));
