import { TrophyOutlined } from '@ant-design/icons';
import type { AiTrackRecord, PredictionStats } from '../../api/types';
import { SparkleIcon } from '../../components/SparkleIcon';
import { predictorTitle } from './pickLogic';
import { StatCell } from './StatCell';

/** The user's record beside the model's record on the same matches. */
export function RecordCard({ stats, trackRecord }: { stats: PredictionStats | null; trackRecord: AiTrackRecord | null }) {
  return (
    <section className="predict-card predict-record">
      <div className="predict-card-head">
        <span className="predict-heading">
          <TrophyOutlined style={{ color: 'var(--wc-gold)' }} /> 我的战绩
        </span>
        <span className="predict-title muted">
          虚拟称号 · <span className="predict-title-name">{predictorTitle(stats)}</span>
        </span>
      </div>
      <div className="predict-rate">
        <div className="font-score predict-rate-value">{`${stats?.hitRate ?? 0}%`}</div>
        <div className="predict-rate-label muted">预测命中率</div>
      </div>
      <div className="stat-cells">
        <StatCell value={stats?.revealed ?? 0} label="已猜" />
        <StatCell value={stats?.hits ?? 0} label="猜对" colour="var(--wc-green)" />
        <StatCell value={stats?.bestStreak ?? 0} label="最长连胜" colour="var(--wc-gold)" />
      </div>
      {stats && stats.pending > 0 && <div className="predict-waiting muted">{`${stats.pending} 场待揭晓`}</div>}
      {trackRecord && trackRecord.revealed > 0 && (
        <div className="predict-ai-record">
          <span>
            <SparkleIcon className="tone-gold" /> AI 命中率（同口径回测）
          </span>
          <span>
            <b style={{ color: 'var(--wc-gold)' }}>{`${trackRecord.hitRate}%`}</b>
            {`（${trackRecord.hits}/${trackRecord.revealed}）`}
          </span>
        </div>
      )}
    </section>
  );
}
