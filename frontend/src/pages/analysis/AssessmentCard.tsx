import { ReloadOutlined } from '@ant-design/icons';
import { Button, Spin } from 'antd';
import type { AiConfigStatus } from '../../api/types';
import { SparkleIcon } from '../../components/SparkleIcon';
import { AiAnswer } from './AiAnswer';
import { AnalysisCard } from './AnalysisCard';
import { ModelButton } from './ModelButton';

interface AssessmentCardProps {
  assessment: string | undefined;
  generating: boolean;
  status: AiConfigStatus | null;
  onGenerate: () => void;
  onOpenConfig: () => void;
}

export function AssessmentCard({ assessment, generating, status, onGenerate, onOpenConfig }: AssessmentCardProps) {
  return (
    <AnalysisCard
      className="analysis-assessment"
      icon={<SparkleIcon className="tone-gold" />}
      title={
        <>
          AI 评估意见
          <span className="analysis-card-note muted">AI 解读 · 资讯参考，非投注建议</span>
        </>
      }
      aside={
        <span className="analysis-card-actions">
          {assessment !== undefined && (
            <Button size="small" icon={<ReloadOutlined spin={generating} />} loading={generating} onClick={onGenerate}>
              重新生成
            </Button>
          )}
          <ModelButton status={status} onOpen={onOpenConfig} />
        </span>
      }
    >
      {assessment !== undefined ? (
        <div className="analysis-answer">
          <AiAnswer content={assessment} />
        </div>
      ) : generating ? (
        <div className="analysis-generating muted">
          <Spin size="small" /> AI 正在结合本场数据解读…
        </div>
      ) : (
        <div className="analysis-generate">
          <div className="analysis-hint muted">上方为 Elo 模型的确定性概率测算；点下方按钮，让你配置的 AI 结合本场数据生成一段自然语言解读。</div>
          <Button type="primary" icon={<SparkleIcon />} loading={generating} onClick={onGenerate}>
            生成 AI 评估
          </Button>
          {status && !status.configured && (
            <div className="analysis-small muted">需先配置自己的 AI 模型（点「生成」会按引导填写，仅本地保存）。</div>
          )}
        </div>
      )}
    </AnalysisCard>
  );
}
