import { theme, type ThemeConfig } from 'antd';
import { DARK_COLOURS as DARK, LIGHT_COLOURS as LIGHT } from './palette';

export const BASE_THEME_TOKENS = {
  // The page's interface font stack; the kit's default lists families of other systems.
  fontFamily: 'var(--font-ui)',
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

// The kit's colours are the page's colours of the same theme (in the dark theme the kit's border
// is the page's stronger secondary border).
export const DARK_THEME = kitTheme(theme.darkAlgorithm, {
  primary: DARK['--accent'],
  warning: DARK['--warning'],
  error: DARK['--danger'],
  container: DARK['--card'],
  elevated: DARK['--card-2'],
  layout: DARK['--bg-primary'],
  text: DARK['--text-primary'],
  textSecondary: DARK['--text-secondary'],
  textTertiary: DARK['--text-muted'],
  border: DARK['--border-secondary'],
  borderSecondary: DARK['--border'],
  tooltipBg: DARK['--card-2'],
  tooltipText: DARK['--text-primary'],
});

export const LIGHT_THEME = kitTheme(theme.defaultAlgorithm, {
  primary: LIGHT['--accent'],
  warning: LIGHT['--warning'],
  error: LIGHT['--danger'],
  container: LIGHT['--card'],
  elevated: LIGHT['--card'],
  layout: LIGHT['--bg-secondary'],
  text: LIGHT['--text-primary'],
  textSecondary: LIGHT['--text-secondary'],
  textTertiary: LIGHT['--text-muted'],
  border: LIGHT['--border'],
  borderSecondary: LIGHT['--border-secondary'],
  tooltipBg: LIGHT['--text-primary'],
  tooltipText: LIGHT['--card'],
});
