import { App, ConfigProvider } from 'antd';
import zhCN from 'antd/locale/zh_CN';
import type { ReactNode } from 'react';
import type { ResolvedTheme } from '../theme/resolveTheme';
import { DARK_THEME, LIGHT_THEME } from '../theme/tokens';

// Button texts stay exactly as written: the kit would put a blank between two Chinese characters.
const BUTTON = { autoInsertSpace: false };
// Notices open inside the content area, clear of the 64 px header and its window buttons.
const NOTIFICATION = { top: 64 + 24 };

/** The component kit in Chinese and the given theme, with its toasts and notices bound to it. */
export function KitProvider({ theme, children }: { theme: ResolvedTheme; children: ReactNode }) {
  return (
    <ConfigProvider locale={zhCN} theme={theme === 'dark' ? DARK_THEME : LIGHT_THEME} button={BUTTON}>
      <App className="app-root" notification={NOTIFICATION}>{children}</App>
    </ConfigProvider>
  );
}
