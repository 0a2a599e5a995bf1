import { flagUrl } from './flags';

export interface FlagSize {
  width: number;
  height: number;
}

export const FLAG_SIZES = {
  hero: { width: 64, height: 44 },
  teamCard: { width: 56, height: 36 },
  countdown: { width: 48, height: 32 },
  card: { width: 28, height: 20 },
  table: { width: 24, height: 16 },
  small: { width: 20, height: 14 },
} satisfies Record<string, FlagSize>;

/** The team's flag, or an empty box of the same size so rows stay aligned. */
export function FlagIcon({ code, size }: { code: string; size: FlagSize }) {
  const url = flagUrl(code);
  if (!url) return <span className="flag-empty" style={{ ...size, display: 'inline-block', flex: 'none' }} />;
  return <img className="flag" src={url} alt={code} width={size.width} height={size.height} style={size} draggable={false} />;
}
