import type { MessageInstance } from 'antd/es/message/interface';
import { configApi, scoreApi } from '../../api/commands';
import { errorMessage } from '../../api/errors';

export const TOKEN_KEY = 'football_data_token';

type Toasts = Pick<MessageInstance, 'success' | 'warning' | 'error'>;

/**
 * Stores the football-data token as typed (trimmed): an empty text removes it, the set-marker
 * keeps the stored one. A kept or new token then backfills the finished matches at once.
 */
export async function saveToken(typed: string, toasts: Toasts): Promise<void> {
  const token = typed.trim();
  try {
    await configApi.set(TOKEN_KEY, token);
  } catch (failure) {
    toasts.error(`保存失败：${errorMessage(failure)}`);
    return;
  }
  if (token === '') {
    toasts.success('已清空 token，仅用离线赛程');
    return;
  }
  toasts.success('已保存，正在联网回填赛果…');
  try {
    const updated = await scoreApi.backfillScores();
    toasts.success(
      updated > 0 ? `已联网回填 ${updated} 场赛果，预测可揭晓了` : '已保存（暂无可回填的赛果，可能比赛还没结束）',
    );
  } catch (failure) {
    toasts.warning(`已保存，但联网回填失败：${errorMessage(failure)}`);
  }
}
