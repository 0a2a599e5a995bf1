import { SafetyCertificateOutlined } from '@ant-design/icons';
import { Button, Checkbox, Modal } from 'antd';
import { useState } from 'react';
import { exitProcess } from '../ipc';
import { AGREEMENT_EFFECTIVE_DATE, AGREEMENT_VERSION } from '../product/agreementVersion';
import { useAgreementStore } from '../stores/agreementStore';
import { AgreementSections } from './AgreementSections';
import './agreement.css';

/** First-use agreement: stays open until accepted; refusing ends the program. */
export function AgreementDialog() {
  const accept = useAgreementStore((state) => state.accept);
  const [agreed, setAgreed] = useState(false);
  const [accepting, setAccepting] = useState(false);

  const onAccept = async () => {
    setAccepting(true);
    try {
      await accept();
    } catch (failure) {
      console.error('写入协议同意状态失败:', failure);
      setAccepting(false);
    }
  };

  const onRefuse = () => {
    exitProcess(0).catch((failure: unknown) => console.error('退出失败:', failure));
  };

  return (
    <Modal open centered width={760} closable={false} footer={null} mask={{ closable: false }} keyboard={false}>
      <div className="agreement-header">
        <div className="agreement-badge">
          <SafetyCertificateOutlined />
        </div>
        <div>
          <div className="agreement-heading">用户协议与免责声明</div>
          <div className="agreement-subline">
            {`首次使用需阅读并同意 · ${AGREEMENT_VERSION}（${AGREEMENT_EFFECTIVE_DATE} 生效）`}
          </div>
        </div>
      </div>
      <div className="agreement-box">
        <AgreementSections />
        <p className="agreement-footnote">完整条款可在软件「设置 → 关于」中随时查阅。</p>
      </div>
      <Checkbox className="agreement-check" checked={agreed} onChange={(event) => setAgreed(event.target.checked)}>
        我已阅读并同意上述全部条款
      </Checkbox>
      <div className="agreement-actions">
        <Button size="large" disabled={accepting} onClick={onRefuse}>
          不同意并退出
        </Button>
        <Button size="large" type="primary" disabled={!agreed} loading={accepting} onClick={onAccept}>
          同意并进入
        </Button>
      </div>
    </Modal>
  );
}
