import {
  BellOutlined,
  BlockOutlined,
  DatabaseOutlined,
  DesktopOutlined,
  InfoCircleOutlined,
  MacCommandOutlined,
  PoweroffOutlined,
  SyncOutlined,
} from '@ant-design/icons';
import { App, Button, Input, InputNumber, Switch, type InputRef } from 'antd';
import { useEffect, useRef, useState, type RefObject } from 'react';
import { useLocation } from 'react-router';
import { configApi, systemApi, windowApi } from '../../api/commands';
import { errorMessage } from '../../api/errors';
import { autostart, openUrl } from '../../ipc';
import { PACKAGE_VERSION } from '../../product/packageVersion';
import { useUpdateStore } from '../../stores/updateStore';
import { readLeadMinutes } from './leadMinutes';
import { saveToken, TOKEN_KEY } from './saveToken';
import { SettingRow } from './SettingRow';
import { SettingsSection } from './SettingsSection';
import './settings.css';

export const DATA_SOURCE_ID = 'data-source';
const FOCUS_DELAY_MS = 60;
const REGISTER_URL = 'https://www.football-data.org/client/register';

interface StoredSettings {
  remindersOn?: boolean;
  leadMinutes?: number;
  token?: string;
}

function readStored(entries: { key: string; value: string }[]): StoredSettings {
  const stored: StoredSettings = {};
  for (const { key, value } of entries) {
    if (key === 'reminder_enabled') stored.remindersOn = value !== 'false';
    if (key === 'reminder_lead_minutes') {
      const minutes = readLeadMinutes(value);
      if (minutes !== null) stored.leadMinutes = minutes;
    }
    // While a token is stored this is the set-marker; the token itself never reaches the page.
    if (key === TOKEN_KEY) stored.token = value;
  }
  return stored;
}

/** Scrolls to the data-source section and focuses the token field when the navigation asks for it. */
function useFocusDataSource(tokenField: RefObject<InputRef | null>): void {
  const { state } = useLocation();
  const wanted = (state as { focus?: unknown } | null)?.focus === 'dataSource';
  useEffect(() => {
    if (!wanted) return;
    const timer = setTimeout(() => {
      document.getElementById(DATA_SOURCE_ID)?.scrollIntoView({ behavior: 'smooth', block: 'start' });
      tokenField.current?.focus({ preventScroll: true });
    }, FOCUS_DELAY_MS);
    return () => clearTimeout(timer);
  }, [state, wanted, tokenField]);
}

export function SettingsPage() {
  const { message } = App.useApp();
  const checking = useUpdateStore((s) => s.checking);
  const checkUpdate = useUpdateStore((s) => s.checkUpdate);
  const [version, setVersion] = useState(PACKAGE_VERSION);
  const [remindersOn, setRemindersOn] = useState(true);
  const [leadMinutes, setLeadMinutes] = useState(15);
  const [startWithSystem, setStartWithSystem] = useState(false);
  const [token, setToken] = useState('');
  const [saving, setSaving] = useState(false);
  const tokenField = useRef<InputRef>(null);
  useFocusDataSource(tokenField);

  useEffect(() => {
    let mounted = true;
    configApi.getAll().then(
      (entries) => {
        if (!mounted) return;
        const stored = readStored(entries);
        if (stored.remindersOn !== undefined) setRemindersOn(stored.remindersOn);
        if (stored.leadMinutes !== undefined) setLeadMinutes(stored.leadMinutes);
        if (stored.token !== undefined) setToken(stored.token);
      },
      () => {},
    );
    systemApi.getSystemInfo().then(
      (info) => mounted && setVersion(info.appVersion),
      () => {},
    );
    autostart.isEnabled().then(
      (enabled) => mounted && setStartWithSystem(enabled),
      () => {},
    );
    return () => {
      mounted = false;
    };
  }, []);

  const storeSetting = (key: string, value: string) =>
    configApi.set(key, value).catch((failure: unknown) => message.error(`保存失败：${errorMessage(failure)}`));

  const onStartWithSystem = async (on: boolean) => {
    try {
      await (on ? autostart.enable() : autostart.disable());
      setStartWithSystem(on);
    } catch (failure) {
      message.error(`设置开机自启失败：${errorMessage(failure)}`);
    }
  };

  const onReminders = (on: boolean) => {
    setRemindersOn(on);
    void storeSetting('reminder_enabled', on ? 'true' : 'false');
  };

  const onLeadMinutes = (minutes: number | null) => {
    if (minutes === null) return;
    setLeadMinutes(minutes);
    void storeSetting('reminder_lead_minutes', String(minutes));
  };

  const onSaveToken = async () => {
    setSaving(true);
    try {
      await saveToken(token, message);
    } finally {
      setSaving(false);
    }
  };

  return (
    <div className="settings-page">
      <SettingsSection
        icon={<DesktopOutlined style={{ color: 'var(--wc-green)' }} />}
        title="桌面体验"
        hint="（网页/手机做不到的功能）"
      >
        <SettingRow
          icon={<BlockOutlined style={{ color: 'var(--wc-gold)' }} />}
          title="置顶悬浮比分条"
          description="看直播时第二屏常驻角落显示比分"
          control={
            <Button size="small" onClick={() => windowApi.toggleTicker().catch(() => {})}>
              开/关
            </Button>
          }
        />
        <SettingRow
          icon={<MacCommandOutlined />}
          title="全局热键"
          description="任意界面一键呼出赛程（自定义改键后续支持）"
          control={<span className="hotkey-chip">Ctrl + Alt + C</span>}
        />
        <SettingRow
          icon={<PoweroffOutlined />}
          title="开机自启「盯盘模式」"
          description="世界杯期间随系统启动并最小化托盘"
          control={<Switch checked={startWithSystem} onChange={onStartWithSystem} aria-label="开机自启" />}
        />
      </SettingsSection>

      <SettingsSection icon={<BellOutlined style={{ color: 'var(--wc-gold)' }} />} title="开赛提醒">
        <SettingRow
          title="开赛系统通知"
          description="比赛临近开球时弹出系统通知（纯赛程提醒，无投注）"
          control={<Switch checked={remindersOn} onChange={onReminders} aria-label="开赛系统通知" />}
        />
        <SettingRow
          title="提前提醒时间"
          description="开球前多少分钟通知"
          control={
            <>
              <InputNumber
                min={1}
                max={120}
                precision={0}
                value={leadMinutes}
                disabled={!remindersOn}
                onChange={onLeadMinutes}
                style={{ width: 80 }}
                aria-label="提前提醒时间"
              />
              <span className="settings-unit muted">分钟</span>
            </>
          }
        />
      </SettingsSection>

      <SettingsSection
        id={DATA_SOURCE_ID}
        icon={<DatabaseOutlined style={{ color: 'var(--wc-info)' }} />}
        title="数据源与防剧透"
      >
        <p className="settings-note muted">
          赛程与比分来自两个公开数据源：<b>openfootball</b>（公有领域，离线兜底）与{' '}
          <b>football-data</b>（免费档，赛事代码 WC，增量更新比分）。
          只使用开放授权的数据，不抓取任何持权转播机构；比分可能有延迟，仅供参考。
        </p>
        <div className="token-row">
          <div className="token-title">football-data API Token（可选，但预测揭晓 / LIVE 比分需要它）</div>
          <div className="settings-note token-hint muted">
            不填则只有 openfootball 离线赛程（比分常滞后、预测可能一直「待揭晓」）。
            填入后会联网增量更新 LIVE 比分、并把已结束比赛的赛果补齐揭晓。
            <b> 免费 token 需每位用户自行注册</b>（各用各的配额），仅本地保存、不上传。
            <Button type="link" size="small" className="token-register" onClick={() => openUrl(REGISTER_URL).catch(() => {})}>
              前往注册 →
            </Button>
          </div>
          <div className="token-form">
            <Input.Password
              ref={tokenField}
              className="token-input"
              placeholder="粘贴 football-data token…"
              value={token}
              onChange={(event) => setToken(event.target.value)}
              aria-label="football-data API Token"
            />
            <Button type="primary" loading={saving} onClick={onSaveToken}>
              保存
            </Button>
          </div>
        </div>
        <p className="settings-note muted">
          <b>防剧透模式</b>：顶栏「眼睛」图标一键隐藏全局比分，适合还没看回放时使用（偏好本地记忆）。
        </p>
      </SettingsSection>

      <SettingsSection icon={<InfoCircleOutlined style={{ color: 'var(--wc-green)' }} />} title="关于与更新">
        <SettingRow
          title="软件更新"
          description={`当前版本 v${version}`}
          control={
            <Button icon={<SyncOutlined spin={checking} />} loading={checking} onClick={() => void checkUpdate(false)}>
              检查更新
            </Button>
          }
        />
        <p className="settings-footnote muted">
          踢讯 Kickdesk 是独立第三方资讯工具，仅展示赛程/比分/积分等公开事实数据，与 FIFA 及官方转播机构无关。
          本软件不含、也绝不提供任何投注、下注、盘口、赔率或博彩导流功能。完整《用户协议与免责声明》见「关于」页。
        </p>
      </SettingsSection>
    </div>
  );
}

export default SettingsPage;
