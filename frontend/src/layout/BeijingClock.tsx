import { ClockCircleOutlined } from '@ant-design/icons';
import { useEffect, useState } from 'react';
import './layout.css';

const TICK_MS = 1_000;

let formatter: Intl.DateTimeFormat | null = null;

function beijingTime(now: Date): string {
  formatter ??= new Intl.DateTimeFormat('zh-CN', {
    timeZone: 'Asia/Shanghai',
    hour: '2-digit',
    minute: '2-digit',
    second: '2-digit',
    hourCycle: 'h23',
  });
  return formatter.format(now);
}

export function BeijingClock() {
  const [text, setText] = useState('00:00:00');
  useEffect(() => {
    const tick = () => {
      try {
        setText(beijingTime(new Date()));
      } catch {
        // keep the previous time
      }
    };
    tick();
    const timer = window.setInterval(tick, TICK_MS);
    return () => window.clearInterval(timer);
  }, []);
  return (
    <div className="beijing-clock">
      <ClockCircleOutlined className="tone-green" />
      <div>
        <div className="font-score tabular beijing-clock-time">{text}</div>
        <div className="beijing-clock-zone muted">北京时间 UTC+8</div>
      </div>
    </div>
  );
}
