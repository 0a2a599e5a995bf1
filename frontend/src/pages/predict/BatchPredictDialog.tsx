import { Button, Modal, Tooltip } from 'antd';
import { useState } from 'react';
import type { Match, MatchPickHint, PickOutcome, Prediction } from '../../api/types';
import type { TeamName } from '../../components/teamNameLookup';
import { outcomeByTeams, PICK_OUTCOMES } from '../../components/labels';
import { favoredOutcome, outcomePercent } from './pickLogic';

const SHORT_LABELS: Readonly<Record<PickOutcome, string>> = { HOME_WIN: '主', DRAW: '平', AWAY_WIN: '客' };

interface BatchPredictDialogProps {
  open: boolean;
  upcoming: Match[];
  predictions: ReadonlyMap<number, Prediction>;
  hints: ReadonlyMap<number, MatchPickHint>;
  teamName: TeamName;
  onPick(match: Match, outcome: PickOutcome): void;
  onClose(): void;
}

function OutcomeButton({ outcome, picked, favored, onClick }: { outcome: PickOutcome; picked: boolean; favored: boolean; onClick(): void }) {
  const button = (
    <button
      type="button"
      className={`batch-button${picked ? ' batch-button-chosen' : favored ? ' batch-button-favored' : ''}`}
      aria-pressed={picked}
      onClick={onClick}
    >
      {SHORT_LABELS[outcome]}
    </button>
  );
  return favored && !picked ? <Tooltip title="模型看好（资讯参考）">{button}</Tooltip> : button;
}

/** Every upcoming match in one list, each picked with one click. */
export function BatchPredictDialog({ open, upcoming, predictions, hints, teamName, onPick, onClose }: BatchPredictDialogProps) {
  // Each opening has a list of its own, which starts from the first match, not where the list of
  // the opening before was scrolled to (the dialog itself is kept while closed, and may still be
  // closing when opened again).
  const [openings, setOpenings] = useState({ open, count: 0 });
  if (openings.open !== open) setOpenings({ open, count: openings.count + (open ? 1 : 0) });
  return (
    <Modal
      open={open}
      title="批量预测（开赛前可改）"
      width={640}
      classNames={{ container: 'batch-dialog', body: 'batch-dialog-body' }}
      onCancel={onClose}
      footer={
        <Button type="primary" onClick={onClose}>
          完成
        </Button>
      }
    >
      <div className="batch-note muted">
        点选即记录（纯娱乐、虚拟荣誉，非投注）。「模型看好」为 Elo 测算的中立资讯参考，不替你决定。
      </div>
      {upcoming.length === 0 ? (
        <div className="predict-empty muted">暂无可预测的比赛</div>
      ) : (
        <div className="batch-list" key={openings.count}>
          {upcoming.map((match) => {
            const hint = hints.get(match.id);
            const favored = hint ? favoredOutcome(hint) : null;
            const pick = predictions.get(match.id)?.pick ?? null;
            return (
              <div className="batch-row" key={match.id}>
                <div className="batch-match">
                  <div className="batch-teams ellipsis">{`${teamName(match.home)} vs ${teamName(match.away)}`}</div>
                  <div className="batch-when muted">
                    {match.beijingKickoff}
                    {hint && favored && (
                      <span className="batch-favored">
                        {`模型看好 ${outcomeByTeams(match, favored, teamName, '平')} ${outcomePercent(hint, favored)}%`}
                      </span>
                    )}
                  </div>
                </div>
                <div className="batch-buttons">
                  {PICK_OUTCOMES.map((outcome) => (
                    <OutcomeButton
                      key={outcome}
                      outcome={outcome}
                      picked={pick === outcome}
                      favored={favored === outcome}
                      onClick={() => onPick(match, outcome)}
                    />
                  ))}
                </div>
              </div>
            );
          })}
        </div>
      )}
    </Modal>
  );
}
