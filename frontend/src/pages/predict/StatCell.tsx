/** One figure of the record card: the value in the score font over its label. */
export function StatCell({ value, label, colour }: { value: number; label: string; colour?: string }) {
  return (
    <div className="stat-cell">
      <div className="font-score stat-cell-value tabular" style={colour ? { color: colour } : undefined}>
        {value}
      </div>
      <div className="stat-cell-label muted">{label}</div>
    </div>
  );
}
