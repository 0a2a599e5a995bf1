import { SafetyCertificateOutlined } from '@ant-design/icons';
import { Collapse, Typography } from 'antd';
import { AgreementSections } from '../../agreement/AgreementSections';
import { AGREEMENT_EFFECTIVE_DATE, AGREEMENT_VERSION } from '../../product/agreementVersion';
import './about.css';

const AGREEMENT_PANEL = [
  {
    key: 'agreement',
    label: (
      <>
        用户协议与免责声明{' '}
        <Typography.Text type="secondary" className="about-agreement-version">
          {`${AGREEMENT_VERSION}（${AGREEMENT_EFFECTIVE_DATE} 生效）`}
        </Typography.Text>
      </>
    ),
    children: (
      <div className="about-agreement">
        <AgreementSections />
      </div>
    ),
  },
];

/** What the program is and is not, and the full user agreement. */
export function AboutPage() {
  return (
    <div className="about-page">
      <Typography.Title level={3}>关于</Typography.Title>
      <Typography.Text type="secondary">踢讯 Kickdesk · 2026 世界杯北京时间赛程与比分（纯资讯）</Typography.Text>
      <div className="about-card">
        <SafetyCertificateOutlined className="about-card-icon" />
        <div className="about-card-text">
          踢讯 Kickdesk 是<b>独立第三方资讯工具</b>，仅展示赛程、比分、积分等公开事实数据，
          <b>与 FIFA 及官方转播机构无关</b>
          。本软件不含、也绝不提供任何投注、下注、赔率、盘口或博彩导流功能。比赛直播请通过 CCTV / 咪咕等持权转播平台观看。
        </div>
      </div>
      <Collapse className="about-collapse" items={AGREEMENT_PANEL} />
    </div>
  );
}

export default AboutPage;
