/** The home side's share of the bar: 50 % plus an eighth of the rating gap, kept between 8 and 92. */
export function eloHomeShare(homeElo: number, awayElo: number): number {
  return Math.min(92, Math.max(8, 50 + (homeElo - awayElo) / 8));
}

export function EloBar({ homeElo, awayElo }: { homeElo: number; awayElo: number }) {
  const share = eloHomeShare(homeElo, awayElo);
  return (
    <div className="elo-bar" role="img" aria-label={`Elo ${homeElo} : ${awayElo}`}>
      <div className="elo-bar-home" style={{ width: `${share}%` }} />
      <div className="elo-bar-away" style={{ width: `${100 - share}%` }} />
    </div>
  );
}
