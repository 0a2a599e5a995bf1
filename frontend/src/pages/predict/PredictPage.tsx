import { CheckCircleOutlined, ClockCircleOutlined, InfoCircleFilled, SyncOutlined } from '@ant-design/icons';
import { App, Button } from 'antd';
import { useEffect, useMemo, useState } from 'react';
import { predictionApi, scoreApi } from '../../api/commands';
import { errorMessage } from '../../api/errors';
import type { Match, PickOutcome } from '../../api/types';
import { CentredSpinner } from '../../components/CentredSpinner';
import { teamNameLookup } from '../../components/teamNameLookup';
import { useOpenAnalysis } from '../../components/useOpenAnalysis';
import { useSpoilerStore } from '../../stores/spoilerStore';
import { writeBackfillStamp } from './backfillStamp';
import { BatchPredictDialog } from './BatchPredictDialog';
import { PickCard } from './PickCard';
import { matchToPick, pickLists, upcomingMatches } from './pickLogic';
import { PendingPicks, RevealedPicks } from './PickTables';
import { PickSavedDialog } from './PickSavedDialog';
import { RecordCard } from './RecordCard';
import { TokenBanner } from './TokenBanner';
import { useAutoBackfill } from './useAutoBackfill';
import { usePicksData } from './usePicksData';
import './predict.css';

function FunNotice() {
  return (
    <div className="predict-notice">
      <InfoCircleFilled style={{ color: 'var(--wc-gold)' }} />
      <span>
        <b>免费趣味预测</b>：猜着玩、自娱自乐，
        <b>无任何金钱 / 实物奖励，积分与徽章为虚拟荣誉、不可兑现 / 兑换 / 转让</b>。
      </span>
    </div>
  );
}

/** The user's private pick game beside the model's record; refreshes only on opening and after the user's actions. */
export default function PredictPage() {
  const { message } = App.useApp();
  const openAnalysis = useOpenAnalysis();
  const spoilerFree = useSpoilerStore((state) => state.spoilerFree);
  const { teamName } = teamNameLookup();
  const { data, loading, load, notePick } = usePicksData();
  const [counter, setCounter] = useState(0);
  const [batchOpen, setBatchOpen] = useState(false);
  const [savedOpen, setSavedOpen] = useState(false);
  const [refreshingResults, setRefreshingResults] = useState(false);

  useEffect(() => {
    void load();
  }, [load]);

  // A match that kicks off while the page stays open stays pickable until the next load; the back end decides.
  const upcoming = useMemo(() => upcomingMatches(data.matches, data.matchesAt), [data.matches, data.matchesAt]);
  const lists = useMemo(
    () => pickLists(data.matches, data.predictions, data.picksAt),
    [data.matches, data.predictions, data.picksAt],
  );
  useAutoBackfill(data.tokenSet, lists.overdue.length, load);

  if (loading && !data.stats) return <CentredSpinner />;

  const match = matchToPick(upcoming, counter);

  const pickOnCard = (outcome: PickOutcome) => {
    if (!match) return;
    predictionApi.save(match.id, outcome).then(
      () => {
        setSavedOpen(true);
        void load();
      },
      (failure: unknown) => void message.error(errorMessage(failure)),
    );
  };

  const pickInBatch = (picked: Match, outcome: PickOutcome) => {
    predictionApi.save(picked.id, outcome).then(
      () => notePick(picked.id, outcome),
      (failure: unknown) => void message.error(errorMessage(failure)),
    );
  };

  const closeBatch = () => {
    setBatchOpen(false);
    void load();
  };

  const refreshResults = async () => {
    setRefreshingResults(true);
    try {
      const updated = await scoreApi.backfillScores();
      writeBackfillStamp(Date.now());
      await load();
      void message.success(updated > 0 ? `已更新 ${updated} 场赛果` : '暂无新赛果（比赛可能还没结束，或数据源未更新）');
    } catch (failure) {
      void message.error(errorMessage(failure));
    } finally {
      setRefreshingResults(false);
    }
  };

  return (
    <div className="predict-page">
      <FunNotice />
      <div className="predict-row">
        <RecordCard stats={data.stats} trackRecord={data.trackRecord} />
        <PickCard
          match={match}
          upcomingCount={upcoming.length}
          pick={match ? (data.predictions.get(match.id)?.pick ?? null) : null}
          hint={match ? (data.hints.get(match.id) ?? null) : null}
          teamName={teamName}
          onPick={pickOnCard}
          onNext={() => setCounter((value) => value + 1)}
          onBatch={() => setBatchOpen(true)}
          onAnalysis={openAnalysis}
        />
      </div>

      <div className="predict-section-head">
        <span className="predict-heading">
          <ClockCircleOutlined style={{ color: 'var(--wc-gold)' }} /> 待揭晓的预测
          {lists.pending.length > 0 && <span className="predict-count muted">{`（${lists.pending.length} 场）`}</span>}
        </span>
        {data.tokenSet === true && lists.pending.length > 0 && (
          <Button size="small" icon={<SyncOutlined spin={refreshingResults} />} disabled={refreshingResults} onClick={refreshResults}>
            刷新赛果
          </Button>
        )}
      </div>
      {data.tokenSet === false && lists.overdue.length > 0 && <TokenBanner overdueCount={lists.overdue.length} />}
      <PendingPicks matches={lists.pending} predictions={data.predictions} teamName={teamName} />

      <div className="predict-section-head">
        <span className="predict-heading">
          <CheckCircleOutlined style={{ color: 'var(--wc-info)' }} /> 已揭晓的预测
        </span>
      </div>
      <RevealedPicks matches={lists.revealed} predictions={data.predictions} teamName={teamName} spoilerFree={spoilerFree} />

      <BatchPredictDialog
        open={batchOpen}
        upcoming={upcoming}
        predictions={data.predictions}
        hints={data.hints}
        teamName={teamName}
        onPick={pickInBatch}
        onClose={closeBatch}
      />
      <PickSavedDialog open={savedOpen} onClose={() => setSavedOpen(false)} />
    </div>
  );
}
