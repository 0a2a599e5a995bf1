import { Button } from 'antd';
import type { AiConfigStatus } from '../../api/types';

/** Names the configured model, or invites to configure one; opens the AI dialog either way. */
export function ModelButton({ status, onOpen }: { status: AiConfigStatus | null; onOpen: () => void }) {
  return (
    <Button size="small" onClick={onOpen}>
      {status?.configured ? `模型：${status.model}` : '配置模型'}
    </Button>
  );
}
