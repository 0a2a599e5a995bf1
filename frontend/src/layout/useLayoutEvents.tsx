import { App, Button } from 'antd';
import { useEffect } from 'react';
import { scheduleApi } from '../api/commands';
import { listen } from '../ipc';
import { useTrayNavigation } from './trayNavigation';

const SCHEDULE_ERROR_KEY = 'schedule-error';

function scheduleErrorDescription(payload: unknown): string {
  return typeof payload === 'string' && payload
    ? `${payload}（多为网络问题，点「重试」重新拉取）`
    : '多为网络问题，点「重试」重新拉取。';
}

/** The back-end events that concern the whole main window. */
export function useLayoutEvents(): void {
  useTrayNavigation();
  const { notification } = App.useApp();

  useEffect(() => {
    const retry = () => {
      notification.destroy(SCHEDULE_ERROR_KEY);
      scheduleApi.reloadSchedule().catch(() => {});
    };
    const unlisteners = [
      listen('schedule-error', (payload) => {
        notification.warning({
          key: SCHEDULE_ERROR_KEY,
          title: '赛程数据加载失败',
          description: scheduleErrorDescription(payload),
          duration: false,
          actions: (
            <Button type="primary" size="small" onClick={retry}>
              重试
            </Button>
          ),
        });
      }),
      listen('schedule-ready', () => notification.destroy(SCHEDULE_ERROR_KEY)),
    ];
    return () => unlisteners.forEach((unlisten) => unlisten());
  }, [notification]);
}
