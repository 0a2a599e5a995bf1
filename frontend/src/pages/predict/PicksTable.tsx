import type { ReactNode } from 'react';

interface PicksTableProps {
  columns: string[];
  /** The table's rows; none shows the empty text instead. */
  children: ReactNode[];
  empty: string;
}

/** A picks table in its card: scrolls within 360 px with its header row kept in view. */
export function PicksTable({ columns, children, empty }: PicksTableProps) {
  return (
    <div className="predict-card picks-table-card">
      {children.length === 0 ? (
        <div className="predict-empty muted">{empty}</div>
      ) : (
        <div className="picks-table-scroll">
          <table className="picks-table">
            <thead>
              <tr>
                {columns.map((column) => (
                  <th key={column}>{column}</th>
                ))}
              </tr>
            </thead>
            <tbody>{children}</tbody>
          </table>
        </div>
      )}
    </div>
  );
}
