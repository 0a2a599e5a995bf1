import { ClockCircleOutlined, DesktopOutlined } from '@ant-design/icons';
import { App } from 'antd';
import { windowApi } from '../../api/commands';
import { errorMessage } from '../../api/errors';
import type { Match } from '../../api/types';
import { formatCountdown } from '../../components/countdown';
import { FLAG_SIZES } from '../../components/FlagIcon';
import { FlaggedTeam } from '../../components/FlaggedTeam';
import type { TeamName } from '../../components/teamNameLookup';

export function CountdownPanel({ next, countdownMs, teamName }: { next: Match | null; countdownMs: number; teamName: TeamName }) {
  const { message } = App.useApp();
  const toggleTicker = () => {
    windowApi.toggleTicker().catch((failure: unknown) => message.error(`悬浮条切换失败：${errorMessage(failure)}`));
  };
  return (
    <section className="overview-panel countdown-panel">
      <div className="overview-subheading muted">
        <ClockCircleOutlined className="tone-gold" />
        {' 下一场倒计时'}
      </div>
      {next ? (
        <div className="countdown-body">
          <div className="countdown-teams">
            <FlaggedTeam
              code={next.home}
              teamName={teamName}
              size={FLAG_SIZES.countdown}
              className="countdown-team"
            />
            <span className="font-score muted countdown-vs">VS</span>
            <FlaggedTeam
              code={next.away}
              teamName={teamName}
              size={FLAG_SIZES.countdown}
              className="countdown-team"
            />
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
