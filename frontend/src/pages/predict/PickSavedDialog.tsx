import { TrophyFilled } from '@ant-design/icons';
import { Button, Modal } from 'antd';

/** The small celebration after a pick from the pick card. */
export function PickSavedDialog({ open, onClose }: { open: boolean; onClose(): void }) {
  return (
    <Modal open={open} centered width={320} footer={null} onCancel={onClose} destroyOnHidden>
      <div className="pick-saved">
        <div className="pick-saved-badge">
          <TrophyFilled style={{ color: '#1a1400', fontSize: 30 }} />
        </div>
        <div className="pick-saved-title">好棒！预测已锁定</div>
        <div className="pick-saved-note muted">纯属娱乐，静待揭晓～ 奖励为虚拟荣誉，不可兑现。</div>
        <Button type="primary" onClick={onClose}>
          知道啦
        </Button>
      </div>
    </Modal>
  );
}
