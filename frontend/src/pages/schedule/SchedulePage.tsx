import { EyeInvisibleOutlined, EyeOutlined, SearchOutlined } from '@ant-design/icons';
import { Input, Select } from 'antd';
import { useMemo, useState } from 'react';
import { scheduleApi } from '../../api/commands';
import type { Match, Team } from '../../api/types';
import { CentredSpinner } from '../../components/CentredSpinner';
import { groupLabel, STAGE_LABELS } from '../../components/labels';
import { PageRefreshIndicator } from '../../components/RefreshIndicator';
import { teamNameFrom } from '../../components/teamNameLookup';
import { useLoadedOnce } from '../../hooks/useLoadedOnce';
import { useRefreshedData } from '../../hooks/useRefreshedData';
import { useSpoilerStore } from '../../stores/spoilerStore';
import { filterSchedule, groupOptions, stageOptions } from './scheduleFilter';
import { ScheduleTable } from './ScheduleTable';
import './schedule.css';

const NO_TEAMS: Team[] = [];
const NO_MATCHES: Match[] = [];

interface FilterSelectProps {
  label: string;
  placeholder: string;
  value: string | null;
  onChange(value: string | null): void;
  options: { value: string; label: string }[];
}

function FilterSelect({ label, placeholder, value, onChange, options }: FilterSelectProps) {
  return (
    <label className="schedule-filter">
      <span>{label}</span>
      <Select
        allowClear
        placeholder={placeholder}
        style={{ width: 130 }}
        value={value ?? undefined}
        onChange={(chosen?: string) => onChange(chosen ?? null)}
        options={options}
      />
    </label>
  );
}

function SpoilerButton() {
  const spoilerFree = useSpoilerStore((state) => state.spoilerFree);
  const toggle = useSpoilerStore((state) => state.toggle);
  return (
    <button
      type="button"
      className={`spoiler-button ${spoilerFree ? 'tone-gold' : 'tone-secondary'}`}
      onClick={toggle}
    >
      {spoilerFree ? <EyeInvisibleOutlined /> : <EyeOutlined />}
      {' 防剧透'}
    </button>
  );
}

export default function SchedulePage() {
  const spoilerFree = useSpoilerStore((state) => state.spoilerFree);
  // Names come from one read at mount; this page does not follow later team loads.
  const teams = useLoadedOnce(scheduleApi.getTeams, NO_TEAMS);
  const teamName = useMemo(() => teamNameFrom(teams), [teams]);
  const [group, setGroup] = useState<string | null>(null);
  const [stage, setStage] = useState<string | null>(null);
  const [keyword, setKeyword] = useState('');

  const { data: matches, loading, refresh } = useRefreshedData(scheduleApi.getSchedule, NO_MATCHES);

  const shown = filterSchedule(matches, { group, stage, keyword }, teamName);

  return (
    <div className="schedule-page">
      <div className="schedule-card schedule-filters">
        <FilterSelect
          label="小组"
          placeholder="全部小组"
          value={group}
          onChange={setGroup}
          options={groupOptions(matches).map((value) => ({ value, label: groupLabel(value) }))}
        />
        <FilterSelect
          label="阶段"
          placeholder="全部阶段"
          value={stage}
          onChange={setStage}
          options={stageOptions(matches).map((value) => ({ value, label: STAGE_LABELS[value] }))}
        />
        <label className="schedule-filter">
          <span>关键词</span>
          <Input
            allowClear
            prefix={<SearchOutlined />}
            placeholder="搜索球队 / 场馆…"
            style={{ width: 208 }}
            value={keyword}
            onChange={(event) => setKeyword(event.target.value)}
          />
        </label>
        <span className="schedule-filters-spacer" />
        <PageRefreshIndicator refresh={refresh} />
        <SpoilerButton />
      </div>
      <div className="schedule-card schedule-table-card">
        {loading ? (
          <CentredSpinner />
        ) : shown.length === 0 ? (
          <div className="schedule-empty muted">暂无赛程数据（首次启动会自动联网预载）</div>
        ) : (
          <ScheduleTable
            matches={shown}
            teamName={teamName}
            spoilerFree={spoilerFree}
            listKey={`${group}|${stage}|${keyword}`}
          />
        )}
        <div className="schedule-footer muted">
          <span>{`共 ${matches.length} 场 · 当前显示 ${shown.length} 场`}</span>
          <span>全程北京时间 UTC+8 · 与 FIFA 无关</span>
        </div>
      </div>
    </div>
  );
}
