import { useEffect } from 'react';
import { AgreementDialog } from '../agreement/AgreementDialog';
import { useAgreementStore } from '../stores/agreementStore';
import { AppRoutes } from './AppRoutes';

/** Nothing until the stored agreement is read; then the router, or the agreement until accepted. */
export function AgreementGate() {
  const ready = useAgreementStore((state) => state.ready);
  const accepted = useAgreementStore((state) => state.accepted);
  const load = useAgreementStore((state) => state.load);

  useEffect(() => {
    void load();
  }, [load]);

  if (!ready) return null;
  return accepted ? <AppRoutes /> : <AgreementDialog />;
}
