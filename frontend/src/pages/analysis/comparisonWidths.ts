import type { AnalysisCompare } from '../../api/types';

/** Each row's bar widths in whole percent of the largest value shown (at least 1), halves upward. */
export function comparisonWidths(rows: readonly AnalysisCompare[]): { home: number; away: number }[] {
  const scale = Math.max(1, ...rows.flatMap((row) => [row.home, row.away]));
  const width = (value: number) => Math.round((value / scale) * 100);
  return rows.map((row) => ({ home: width(row.home), away: width(row.away) }));
}
