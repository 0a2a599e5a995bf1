import { ClockCircleOutlined, DesktopOutlined } from '@ant-design/icons';
import { App } from 'antd';
import { windowApi } from '../../api/commands';
import { errorMessage } from '../../api/errors';
import type { Match } from '../../api/types';
import { formatCountdown } from '../../components/countdown';
import { FLAG_SIZES, FlagIcon } from '../../components/FlagIcon';
import type { TeamName } from '../../components/teamNameLookup';

function CountdownTeam({ code, teamName }: { code: string; teamName: TeamName }) {
  return (
    <div className="countdown-team">
      <FlagIcon code={code} size={FLAG_SIZES.countdown} />
      <span className="ellipsis">{teamName(code)}</span>
    </div>
  );
}

export function CountdownPanel({ next, countdownMs, teamName }: { next: Match | null; countdownMs: number; teamName: TeamName }) {
  const { message } = App.useApp();
  const toggleTicker = () => {
    windowApi.toggleTicker().catch((failure: unknown) => message.error(`悬浮条切换失败：${errorMessage(failure)}`));
  };
  return (
    <section className="overview-panel countdown-panel">
      <div className="overview-subheading muted">
        <ClockCircleOutlined style={{ color: 'var(--wc-gold)' }} />
        {' 下一场倒计时'}
      </div>
      {next ? (
        <div className="countdown-body">
          <div className="countdown-teams">
            <CountdownTeam code={next.home} teamName={teamName} />
            <span className="font-score muted countdown-vs">VS</span>
            <CountdownTeam code={next.away} teamName={teamName} />
          </div>
          <div className="muted countdown-when">{`距开赛（北京时间 ${next.beijingKickoff}）`}</div>
          <div className="font-score tabular countdown-value">{formatCountdown(countdownMs, 'overview')}</div>
        </div>
      ) : (
        <div className="overview-empty muted countdown-body">暂无即将开始的比赛</div>
      )}
      <button type="button" className="ticker-toggle" onClick={toggleTicker}>
        <DesktopOutlined />
        {' 悬浮比分条'}
      </button>
    </section>
  );
}
