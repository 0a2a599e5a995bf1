import { SafetyCertificateOutlined } from '@ant-design/icons';

export function AnalysisNotice() {
  return (
    <div className="analysis-notice">
      <SafetyCertificateOutlined style={{ color: 'var(--wc-green)' }} />
      <span>
        以下为基于<strong>公开数据</strong>的赛事资讯分析，<strong>仅供观赛参考，不构成任何投注 / 竞猜建议</strong>
        。趣味预测为独立的免费玩法（纯虚拟荣誉、非投注）。
      </span>
    </div>
  );
}
