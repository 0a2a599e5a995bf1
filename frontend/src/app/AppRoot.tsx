import { ErrorBoundary } from '../components/ErrorBoundary';
import { useThemeStore } from '../stores/themeStore';
import { useResolvedTheme } from '../theme/useResolvedTheme';
import { AgreementGate } from './AgreementGate';
import { KitProvider } from './KitProvider';

/** The main window's page: kit provider in the resolved theme, error boundary, agreement gate. */
export function AppRoot() {
  const theme = useThemeStore((state) => state.theme);
  const resolved = useResolvedTheme(theme);
  return (
    <KitProvider theme={resolved}>
      <ErrorBoundary>
        <AgreementGate />
      </ErrorBoundary>
    </KitProvider>
  );
}
