import { FlagIcon, FLAG_SIZES } from '../../components/FlagIcon';

// Below this the filled part is too narrow for its text.
const PERCENT_TEXT_MIN = 8;

export function ProbabilityBar({ label, flag, percent, colour }: { label: string; flag: string | null; percent: number; colour: string }) {
  return (
    <div className="probability-bar">
      <div className="probability-bar-label">
        {flag && <FlagIcon code={flag} size={FLAG_SIZES.small} />}
        <span className="ellipsis">{label}</span>
      </div>
      <div className="probability-bar-track">
        <div className="probability-bar-fill" style={{ width: `${percent}%`, background: colour }}>
          {percent >= PERCENT_TEXT_MIN && <span className="probability-bar-text">{`${percent}%`}</span>}
        </div>
      </div>
    </div>
  );
}
