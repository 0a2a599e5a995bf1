import { InfoCircleOutlined, SendOutlined } from '@ant-design/icons';
import { Alert, Button, Input } from 'antd';
import type { AiConfigStatus, Match } from '../../api/types';
import { SparkleIcon } from '../../components/SparkleIcon';
import type { TeamName } from '../../components/teamNameLookup';
import { AiAnswer } from './AiAnswer';
import { AnalysisCard } from './AnalysisCard';
import { QUICK_QUESTIONS } from './insightPrompts';
import { ModelButton } from './ModelButton';

interface FollowUpCardProps {
  match: Match | null;
  teamName: TeamName;
  status: AiConfigStatus | null;
  question: string;
  answer: string;
  answering: boolean;
  onQuestionChange: (question: string) => void;
  onAsk: (quick?: string) => void;
  onOpenConfig: () => void;
}

export function FollowUpCard(props: FollowUpCardProps) {
  const { match, teamName, status, question, answer, answering, onQuestionChange, onAsk, onOpenConfig } = props;
  return (
    <AnalysisCard
      className="analysis-follow-up"
      icon={<SparkleIcon className="tone-gold" />}
      title="AI 追问（仅资讯解读）"
      aside={<ModelButton status={status} onOpen={onOpenConfig} />}
    >
      {match && (
        <div className="analysis-small muted">
          <InfoCircleOutlined /> AI 将结合本场数据作答：
          <span style={{ color: 'var(--text-secondary)' }}>{`${teamName(match.home)} vs ${teamName(match.away)}`}</span>
          （在上方「切换场次」可更换）
        </div>
      )}
      {status && !status.configured && (
        <Alert
          type="warning"
          showIcon
          title="尚未配置 AI 模型"
          description="AI 追问需要你自己的 LLM API Key（支持 DeepSeek / Kimi / 智谱 / OpenAI / Claude 等）。点「配置模型」按引导填写即可，也可粘贴已有配置一键导入。"
          action={
            <Button size="small" type="primary" onClick={onOpenConfig}>
              去配置
            </Button>
          }
        />
      )}
      <div className="quick-questions">
        {QUICK_QUESTIONS.map((quick) => (
          <button type="button" key={quick} className="quick-question" disabled={answering} onClick={() => onAsk(quick)}>
            {quick}
          </button>
        ))}
      </div>
      <Input.TextArea
        rows={2}
        value={question}
        onChange={(event) => onQuestionChange(event.target.value)}
        placeholder="问问球队近期状态、战术特点等资讯类问题…（不提供任何投注建议）"
      />
      <div className="follow-up-send">
        <Button type="primary" icon={<SendOutlined />} loading={answering} onClick={() => onAsk()}>
          提问
        </Button>
      </div>
      {answer && (
        <div className="analysis-answer">
          <AiAnswer content={answer} />
        </div>
      )}
    </AnalysisCard>
  );
}
