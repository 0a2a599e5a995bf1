import { useCallback } from 'react';
import { useNavigate } from 'react-router';
import type { Match } from '../api/types';

/** The action of every match card: open the analysis page on that match. */
export function useOpenAnalysis(): (match: Match) => void {
  const navigate = useNavigate();
  return useCallback((match: Match) => navigate('/analysis', { state: { matchId: match.id } }), [navigate]);
}
