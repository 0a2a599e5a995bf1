import { App, Button } from 'antd';
import { useEffect } from 'react';
import { scheduleApi } from '../api/commands';
import { useScheduleErrorStore } from '../stores/scheduleErrorStore';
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
  const failure = useScheduleErrorStore((state) => state.failure);
  const settle = useScheduleErrorStore((state) => state.settle);

  useEffect(() => {
    if (!failure) {
      notification.destroy(SCHEDULE_ERROR_KEY);
      return;
    }
    const retry = () => {
      settle(failure);
      scheduleApi.reloadSchedule().catch(() => {});
    };
    notification.warning({
      key: SCHEDULE_ERROR_KEY,
      title: '赛程数据加载失败',
      description: scheduleErrorDescription(failure.payload),
      duration: false,
      onClose: () => settle(failure),
      actions: (
        <Button type="primary" size="small" onClick={retry}>
          重试
        </Button>
      ),
    });
  }, [failure, settle, notification]);
}
