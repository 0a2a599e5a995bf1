import { EyeInvisibleOutlined, EyeOutlined, MenuFoldOutlined, MenuUnfoldOutlined, RightOutlined } from '@ant-design/icons';
import type { MouseEvent } from 'react';
import { useLocation } from 'react-router';
import { currentWindow } from '../ipc';
import { useSpoilerStore } from '../stores/spoilerStore';
import { useThemeStore } from '../stores/themeStore';
import { BeijingClock } from './BeijingClock';
import { HeaderButton } from './HeaderButton';
import { pageTitle } from './pageTitles';
import { ThemeToggle } from './ThemeToggle';
import { WindowControls } from './WindowControls';
import './layout.css';

const PRIMARY_BUTTON_ONLY = 1;

/** The frameless window's title bar: a press drags the window, a double click maximises it. */
function onDragAreaMouseDown(event: MouseEvent) {
  if (event.buttons !== PRIMARY_BUTTON_ONLY) return;
  const handle = currentWindow();
  if (!handle) return;
  const operation = event.detail === 2 ? handle.toggleMaximize() : handle.startDragging();
  operation.catch(() => {});
}

function SpoilerSwitch() {
  const spoilerFree = useSpoilerStore((state) => state.spoilerFree);
  const toggle = useSpoilerStore((state) => state.toggle);
  return spoilerFree ? (
    <HeaderButton tooltip="防剧透已开启（比分已隐藏）" onClick={toggle} color="var(--wc-gold)">
      <EyeInvisibleOutlined />
    </HeaderButton>
  ) : (
    <HeaderButton tooltip="开启防剧透（隐藏比分）" onClick={toggle}>
      <EyeOutlined />
    </HeaderButton>
  );
}

export function Header() {
  const { pathname } = useLocation();
  const collapsed = useThemeStore((state) => state.sidebarCollapsed);
  const toggleSidebar = useThemeStore((state) => state.toggleSidebar);
  const title = pageTitle(pathname);
  return (
    <header className="app-header">
      <HeaderButton tooltip="折叠侧栏" onClick={toggleSidebar}>
        {collapsed ? <MenuUnfoldOutlined /> : <MenuFoldOutlined />}
      </HeaderButton>
      <div className="header-title">
        <div className="font-score header-title-text">{title}</div>
        <div className="header-breadcrumb muted">
          踢讯 <RightOutlined className="header-breadcrumb-chevron" />{' '}
          <span className="tone-secondary">{title}</span>
        </div>
      </div>
      <div className="drag-area" onMouseDown={onDragAreaMouseDown} data-testid="drag-area" />
      <BeijingClock />
      <SpoilerSwitch />
      <ThemeToggle />
      <WindowControls />
    </header>
  );
}
