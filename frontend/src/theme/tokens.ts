import { theme, type ThemeConfig } from 'antd';

export const BASE_THEME_TOKENS = {
  borderRadius: 6,
  borderRadiusSM: 3,
  borderRadiusLG: 8,
  fontSize: 13,
  controlHeight: 32,
  controlHeightSM: 24,
  controlHeightLG: 40,
} as const;

export const COMPONENT_TOKENS = {
  Button: { borderRadius: 6 },
  Input: { borderRadius: 6 },
  Select: { borderRadius: 6 },
  Table: { borderRadius: 6 },
  Modal: { borderRadiusLG: 12 },
} as const;

interface Palette {
  primary: string;
  warning: string;
  error: string;
  container: string;
  elevated: string;
  layout: string;
  text: string;
  textSecondary: string;
  textTertiary: string;
  border: string;
  borderSecondary: string;
  tooltipBg: string;
  tooltipText: string;
}

function kitTheme(algorithm: ThemeConfig['algorithm'], palette: Palette): ThemeConfig {
  return {
    algorithm,
    token: {
      ...BASE_THEME_TOKENS,
      colorPrimary: palette.primary,
      colorSuccess: palette.primary,
      colorInfo: palette.primary,
      colorWarning: palette.warning,
      colorError: palette.error,
      colorBgContainer: palette.container,
      colorBgElevated: palette.elevated,
      colorBgLayout: palette.layout,
      colorText: palette.text,
      colorTextSecondary: palette.textSecondary,
      colorTextTertiary: palette.textTertiary,
      colorBorder: palette.border,
      colorBorderSecondary: palette.borderSecondary,
    },
    components: {
      ...COMPONENT_TOKENS,
      Tooltip: { colorBgSpotlight: palette.tooltipBg, colorTextLightSolid: palette.tooltipText },
    },
  };
}

export const DARK_THEME = kitTheme(theme.darkAlgorithm, {
  primary: '#00c16a',
  warning: '#f5c518',
  error: '#ff4d4f',
  container: '#16211b',
  elevated: '#1b271f',
  layout: '#0a0f0d',
  text: '#eaf2ec',
  textSecondary: '#90a39a',
  textTertiary: '#5e6f66',
  border: 'rgba(255,255,255,0.12)',
  borderSecondary: 'rgba(255,255,255,0.07)',
  tooltipBg: '#1b271f',
  tooltipText: '#eaf2ec',
});

export const LIGHT_THEME = kitTheme(theme.defaultAlgorithm, {
  primary: '#00a859',
  warning: '#d99e00',
  error: '#e53935',
  container: '#ffffff',
  elevated: '#ffffff',
  layout: '#f5f5f7',
  text: '#1a1a2e',
  textSecondary: '#5c5c6e',
  textTertiary: '#9898a6',
  border: '#d9d9de',
  borderSecondary: '#e8e8ec',
  tooltipBg: '#1a1a2e',
  tooltipText: '#ffffff',
});
