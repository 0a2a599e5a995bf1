import { create } from 'zustand';
import { nextTheme, type ThemeChoice } from '../theme/resolveTheme';

interface ThemeState {
  theme: ThemeChoice;
  sidebarCollapsed: boolean;
  toggleTheme(): void;
  toggleSidebar(): void;
}

// Memory only: every start begins dark with the sidebar expanded.
export const useThemeStore = create<ThemeState>()((set) => ({
  theme: 'dark',
  sidebarCollapsed: false,
  toggleTheme: () => set((state) => ({ theme: nextTheme(state.theme) })),
  toggleSidebar: () => set((state) => ({ sidebarCollapsed: !state.sidebarCollapsed })),
}));
