import { InfoCircleOutlined } from '@ant-design/icons';
import { Button } from 'antd';
import { useNavigate } from 'react-router';

const AFTER_COUNT =
  ' 场已结束的预测还没揭晓—— 赛果需要联网数据源。前往「设置 → 数据源」注册并填入免费 football-data token（各用各的、仅本地保存）即可揭晓。';

/** Overdue picks without a data source: where to set one up. */
export function TokenBanner({ overdueCount }: { overdueCount: number }) {
  const navigate = useNavigate();
  return (
    <div className="token-banner">
      <InfoCircleOutlined style={{ color: 'var(--wc-info)' }} />
      <span className="token-banner-text">
        {'有 '}
        <b>{overdueCount}</b>
        {AFTER_COUNT}
      </span>
      <Button type="primary" size="small" onClick={() => navigate('/settings', { state: { focus: 'dataSource' } })}>
        去设置
      </Button>
    </div>
  );
}
