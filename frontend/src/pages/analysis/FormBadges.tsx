const RESULT_CLASSES: Readonly<Record<string, string>> = { 胜: 'form-badge-win', 负: 'form-badge-loss' };

/** A side's recent results, oldest first, one box per result. */
export function FormBadges({ form }: { form: string | null | undefined }) {
  if (!form) return <span className="form-badges-none muted">暂无</span>;
  return (
    <span className="form-badges">
      {[...form].map((result, index) => (
        <span key={index} className={`form-badge ${RESULT_CLASSES[result] ?? 'form-badge-other'}`}>
          {result}
        </span>
      ))}
    </span>
  );
}
