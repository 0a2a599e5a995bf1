import { CheckCircleFilled } from '@ant-design/icons';
import { App, Button, Modal, Progress, Spin } from 'antd';
import { useEffect, useReducer } from 'react';
import { errorMessage } from '../api/errors';
import { restartProcess } from '../ipc';
import { bindUpdateToasts, useUpdateStore } from '../stores/updateStore';
import { downloadReducer, FOUND } from './downloadState';
import { formatBytes } from './formatBytes';
import './update.css';

/** The found release: download and install it, then restart into it. */
export function UpdateDialog() {
  const { message, modal } = App.useApp();
  const update = useUpdateStore((state) => state.update);
  const open = useUpdateStore((state) => state.modalOpen);
  const closeModal = useUpdateStore((state) => state.closeModal);
  const [download, dispatch] = useReducer(downloadReducer, FOUND);
  const downloading = download.phase === 'downloading';

  useEffect(() => {
    bindUpdateToasts(message);
    return () => bindUpdateToasts(null);
  }, [message]);

  const close = () => {
    if (downloading) return;
    dispatch({ type: 'reset' });
    closeModal();
  };

  const install = async () => {
    if (!update) return;
    dispatch({ type: 'start' });
    try {
      await update.downloadAndInstall((event) => dispatch({ type: 'event', event }));
      dispatch({ type: 'installed' });
    } catch (failure) {
      modal.error({ title: '更新失败', content: errorMessage(failure) });
      dispatch({ type: 'failed' });
    }
  };

  const restart = () => {
    restartProcess().catch((failure: unknown) => message.error(`重启失败：${errorMessage(failure)}`));
  };

  const footer =
    download.phase === 'found' ? (
      [
        <Button key="later" onClick={close}>
          稍后
        </Button>,
        <Button key="install" type="primary" onClick={install}>
          安装更新
        </Button>,
      ]
    ) : download.phase === 'downloaded' ? (
      <Button type="primary" onClick={restart}>
        重启应用
      </Button>
    ) : null;

  return (
    <Modal
      title="软件更新"
      open={open && update !== null}
      closable={!downloading}
      mask={{ closable: !downloading }}
      keyboard={!downloading}
      onCancel={close}
      footer={footer}
    >
      {update && (
        <div className="update-body">
          <div>
            <b>新版本：</b>
            {update.version}
          </div>
          {update.body && (
            <div>
              <b>更新日志：</b>
              <div className="update-notes">{update.body}</div>
            </div>
          )}
          {downloading && (
            <div className="update-progress">
              <div>
                <Spin size="small" /> 正在下载更新...
              </div>
              <Progress percent={download.percent} />
              {download.total > 0 && (
                <div className="update-bytes">
                  {`${formatBytes(download.received)} / ${formatBytes(download.total)}`}
                </div>
              )}
            </div>
          )}
          {download.phase === 'downloaded' && (
            <div className="update-done">
              <CheckCircleFilled style={{ color: '#52c41a', fontSize: 18 }} /> 下载完成，重启应用以完成更新
            </div>
          )}
        </div>
      )}
    </Modal>
  );
}
