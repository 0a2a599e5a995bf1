import { BlockOutlined, BorderOutlined, CloseOutlined, MinusOutlined } from '@ant-design/icons';
import { theme, Tooltip } from 'antd';
import { useEffect, useState, type CSSProperties, type ReactNode } from 'react';
import { currentWindow, type CurrentWindow } from '../ipc';
import './layout.css';

const ignore = () => {};

function ControlButton({ tooltip, onClick, children, close }: { tooltip: string; onClick: () => void; children: ReactNode; close?: boolean }) {
  return (
    <Tooltip title={tooltip}>
      <button type="button" className={`window-control${close ? ' window-control-close' : ''}`} onClick={onClick} aria-label={tooltip}>
        {children}
      </button>
    </Tooltip>
  );
}

export function WindowControls() {
  const { token } = theme.useToken();
  const [maximized, setMaximized] = useState(false);
  const [handle] = useState<CurrentWindow | null>(currentWindow);

  useEffect(() => {
    if (!handle) return undefined;
    let mounted = true;
    const read = () =>
      handle.isMaximized().then((value) => {
        if (mounted) setMaximized(value);
      }, ignore);
    read();
    const unlisten = handle.onResized(read);
    return () => {
      mounted = false;
      unlisten();
    };
  }, [handle]);

  const act = (operation: (window_: CurrentWindow) => Promise<unknown>) => () => {
    if (handle) operation(handle).catch(ignore);
  };

  const colours = { '--control-color': token.colorTextSecondary, '--control-hover': token.colorFillSecondary } as CSSProperties;
  return (
    <div className="window-controls" style={colours}>
      <ControlButton tooltip="最小化" onClick={act((w) => w.minimize())}>
        <MinusOutlined />
      </ControlButton>
      <ControlButton tooltip={maximized ? '还原' : '最大化'} onClick={act((w) => w.toggleMaximize())}>
        {maximized ? <BlockOutlined /> : <BorderOutlined />}
      </ControlButton>
      <ControlButton tooltip="关闭" onClick={act((w) => w.close())} close>
        <CloseOutlined />
      </ControlButton>
    </div>
  );
}
