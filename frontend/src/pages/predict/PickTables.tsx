import type { Match, Prediction } from '../../api/types';
import { PICK_LABELS } from '../../components/labels';
import type { TeamName } from '../../components/teamNameLookup';
import { PicksTable } from './PicksTable';

interface PickTableProps {
  matches: Match[];
  predictions: ReadonlyMap<number, Prediction>;
  teamName: TeamName;
}

const versus = (match: Match, teamName: TeamName) => `${teamName(match.home)} vs ${teamName(match.away)}`;

export function PendingPicks({ matches, predictions, teamName }: PickTableProps) {
  return (
    <PicksTable columns={['比赛', '我的预测', '开球（北京时间）', '状态']} empty="还没有进行中的预测，去上面猜一场吧～">
      {matches.map((match) => (
        <tr key={match.id}>
          <td>{versus(match, teamName)}</td>
          <td className="pick-label">{PICK_LABELS[predictions.get(match.id)!.pick]}</td>
          <td style={{ color: 'var(--text-secondary)' }}>{match.beijingKickoff}</td>
          <td>
            {match.status === 'LIVE' ? (
              <span className="pick-tag pick-tag-live">进行中</span>
            ) : (
              <span className="pick-tag muted">待揭晓</span>
            )}
          </td>
        </tr>
      ))}
    </PicksTable>
  );
}

/** The actual result is masked in spoiler-free mode; whether the pick was right still shows. */
export function RevealedPicks({ matches, predictions, teamName, spoilerFree }: PickTableProps & { spoilerFree: boolean }) {
  return (
    <PicksTable columns={['比赛', '我的预测', '实际结果', '是否猜中']} empty="还没有揭晓的预测，去上面猜一场吧～">
      {matches.map((match) => {
        const prediction = predictions.get(match.id)!;
        return (
          <tr key={match.id}>
            <td>{versus(match, teamName)}</td>
            <td className="pick-label">{PICK_LABELS[prediction.pick]}</td>
            <td className="pick-actual">
              {spoilerFree ? '··' : prediction.actual ? PICK_LABELS[prediction.actual] : '—'}
            </td>
            <td>
              {prediction.correct === true ? (
                <span className="pick-tag pick-tag-hit">✓ 猜中</span>
              ) : (
                <span className="pick-tag muted">✗ 未中</span>
              )}
            </td>
          </tr>
        );
      })}
    </PicksTable>
  );
}
