import { DesktopOutlined, MoonOutlined, SunOutlined } from '@ant-design/icons';
import { Button, Tooltip } from 'antd';
import type { ReactNode } from 'react';
import { useThemeStore } from '../stores/themeStore';
import type { ThemeChoice } from '../theme/resolveTheme';

const THEME_FACES: Record<ThemeChoice, { icon: ReactNode; name: string }> = {
  dark: { icon: <MoonOutlined />, name: '暗色主题' },
  light: { icon: <SunOutlined />, name: '亮色主题' },
  system: { icon: <DesktopOutlined />, name: '跟随系统' },
};

export function ThemeToggle() {
  const theme = useThemeStore((state) => state.theme);
  const toggleTheme = useThemeStore((state) => state.toggleTheme);
  const face = THEME_FACES[theme];
  return (
    <Tooltip title={face.name}>
      <Button type="text" icon={face.icon} onClick={toggleTheme} aria-label={face.name} />
    </Tooltip>
  );
}
