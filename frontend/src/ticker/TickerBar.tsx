import { CloseOutlined } from '@ant-design/icons';
import { useEffect, useState, type MouseEvent } from 'react';
import { scoreApi } from '../api/commands';
import type { Match, Overview } from '../api/types';
import { formatCountdown } from '../components/countdown';
import { kickoffInstant } from '../components/kickoff';
import { teamNameLookup, type TeamName } from '../components/teamNameLookup';
import { useNow } from '../hooks/useNow';
import { currentWindow } from '../ipc';
import { DARK_COLOURS } from '../theme/palette';
import './ticker.css';

const TICKER_REFRESH_MS = 15_000;
const CLOCK_MS = 1_000;
const BACKGROUND = DARK_COLOURS['--bg-primary'];
const PRIMARY_BUTTON_ONLY = 1;

function useTickerOverview(): Overview | null {
  const [overview, setOverview] = useState<Overview | null>(null);
  useEffect(() => {
    let mounted = true;
    const load = () =>
      scoreApi.getOverview().then(
        (next) => {
          if (mounted) setOverview(next);
        },
        () => {},
      );
    load();
    const timer = window.setInterval(load, TICKER_REFRESH_MS);
    return () => {
      mounted = false;
      window.clearInterval(timer);
    };
  }, []);
  return overview;
}

function LiveLine({ live, teamName }: { live: Match[]; teamName: TeamName }) {
  const [match] = live;
  return (
    <>
      <span className="ticker-live-dot" />
      <span className="ticker-text ellipsis">
        {`${teamName(match.home)} `}
        <b className="tabular">{`${match.homeScore ?? 0}-${match.awayScore ?? 0}`}</b>
        {` ${teamName(match.away)}`}
      </span>
      {live.length > 1 && <span className="ticker-more">{`+${live.length - 1}`}</span>}
    </>
  );
}

function NextLine({ next, now, teamName }: { next: Match; now: number; teamName: TeamName }) {
  return (
    <>
      <span className="ticker-countdown tabular">{formatCountdown(kickoffInstant(next.utcKickoff) - now, 'ticker')}</span>
      <span className="ticker-text ticker-next ellipsis">{`${teamName(next.home)} vs ${teamName(next.away)}`}</span>
    </>
  );
}

function startDrag(event: MouseEvent) {
  if (event.buttons !== PRIMARY_BUTTON_ONLY) return;
  currentWindow()?.startDragging().catch(() => {});
}

function hide() {
  currentWindow()?.hide().catch(() => {});
}

/** The floating ticker: the first live match with its score, else the countdown to the next one. */
export function TickerBar() {
  const overview = useTickerOverview();
  const now = useNow(CLOCK_MS);
  const { teamName } = teamNameLookup();

  useEffect(() => {
    console.log('[kickdesk] TickerBar mounted');
    document.documentElement.style.background = BACKGROUND;
    document.body.style.background = BACKGROUND;
  }, []);

  const live = overview?.live ?? [];
  const next = overview?.nextMatch ?? null;
  let content;
  if (live.length > 0) content = <LiveLine live={live} teamName={teamName} />;
  else if (next) content = <NextLine next={next} now={now} teamName={teamName} />;
  else content = <span className="ticker-text muted">暂无比赛</span>;

  return (
    <div className="ticker-bar" onMouseDown={startDrag}>
      <span className="ticker-brand">踢讯</span>
      <div className="ticker-content">{content}</div>
      <button
        type="button"
        className="ticker-hide"
        title="隐藏悬浮条"
        aria-label="隐藏悬浮条"
        onMouseDown={(event) => event.stopPropagation()}
        onClick={hide}
      >
        <CloseOutlined style={{ fontSize: 14 }} />
      </button>
    </div>
  );
}
