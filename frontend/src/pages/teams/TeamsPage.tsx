import { SearchOutlined } from '@ant-design/icons';
import { Input } from 'antd';
import { useCallback, useEffect, useState } from 'react';
import { CentredSpinner } from '../../components/CentredSpinner';
import { teamNameLookup } from '../../components/teamNameLookup';
import { useGrowingList } from '../../components/useGrowingList';
import { useFavoriteStore } from '../../stores/favoriteStore';
import { TeamCard } from './TeamCard';
import { TeamDrawer } from './TeamDrawer';
import { searchTeams } from './teamSearch';
import { useTeamMatches } from './useTeamMatches';
import './teams.css';

export default function TeamsPage() {
  const { teamName, teams } = teamNameLookup();
  const codes = useFavoriteStore((state) => state.codes);
  const load = useFavoriteStore((state) => state.load);
  const toggle = useFavoriteStore((state) => state.toggle);
  const [search, setSearch] = useState('');
  const [loaded, setLoaded] = useState(false);
  const drawer = useTeamMatches();

  useEffect(() => {
    void load();
  }, [load]);

  // The spinner shows until the first team arrives (a first start waits for "schedule-ready"),
  // and never again while the page is shown.
  if (!loaded && teams.length > 0) setLoaded(true);

  const followed = (code: string) => codes.has(code.toUpperCase());
  const onToggleFollow = useCallback((code: string) => void toggle(code), [toggle]);
  const shown = searchTeams(teams, search);
  // Another search builds the grid again from a first batch.
  const { drawn, busy, attach, pending } = useGrowingList(shown, search);

  return (
    <div className="teams-page">
      <div className="teams-heading">
        <span className="teams-count font-score">{`${teams.length} 支参赛球队`}</span>
        <Input
          allowClear
          prefix={<SearchOutlined />}
          placeholder="搜索球队…"
          className="teams-search"
          value={search}
          onChange={(event) => setSearch(event.target.value)}
        />
      </div>
      {!loaded ? (
        <CentredSpinner />
      ) : shown.length === 0 ? (
        <div className="teams-empty muted">{search.trim() ? '没有匹配的球队' : '暂无球队数据（首次启动联网预载后显示）'}</div>
      ) : (
        <>
          <div ref={attach} className="teams-grid" aria-busy={busy}>
            {drawn.map((team) => (
              <TeamCard
                key={team.code}
                team={team}
                followed={followed(team.code)}
                onToggleFollow={onToggleFollow}
                onOpen={drawer.open}
              />
            ))}
          </div>
          {pending}
        </>
      )}
      <TeamDrawer
        team={drawer.team}
        matches={drawer.matches}
        loading={drawer.loading}
        followed={drawer.team !== null && followed(drawer.team.code)}
        teamName={teamName}
        onToggleFollow={onToggleFollow}
        onClose={drawer.close}
      />
    </div>
  );
}
