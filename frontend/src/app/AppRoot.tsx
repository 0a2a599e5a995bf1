import { App, ConfigProvider } from 'antd';
import zhCN from 'antd/locale/zh_CN';
import { ErrorBoundary } from '../components/ErrorBoundary';
import { useThemeStore } from '../stores/themeStore';
import { DARK_THEME, LIGHT_THEME } from '../theme/tokens';
import { useResolvedTheme } from '../theme/useResolvedTheme';
import { AgreementGate } from './AgreementGate';

/** The main window's page: kit provider in the resolved theme, error boundary, agreement gate. */
export function AppRoot() {
  const theme = useThemeStore((state) => state.theme);
  const resolved = useResolvedTheme(theme);
  return (
    <ConfigProvider locale={zhCN} theme={resolved === 'dark' ? DARK_THEME : LIGHT_THEME}>
      <App className="app-root">
        <ErrorBoundary>
          <AgreementGate />
        </ErrorBoundary>
      </App>
    </ConfigProvider>
  );
}
