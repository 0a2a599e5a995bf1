import { render } from '@testing-library/react';
import { useRef } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { PendingSpace } from './PendingSpace';

const ROW_HEIGHT = 100;
const ROW_GAP = 12;
const PAGE_GAP = 16;

/** Two columns of cards in a page that stacks its parts with a gap, as the card pages do. */
function CardPage({ rendered, total }: { rendered: number; total: number }) {
  const grid = useRef<HTMLDivElement>(null);
  return (
    <div style={{ display: 'flex', flexDirection: 'column', rowGap: `${PAGE_GAP}px` }}>
      <div ref={grid} className="grid" style={{ display: 'grid', gridTemplateColumns: '100px 100px', rowGap: `${ROW_GAP}px` }} />
      <PendingSpace list={grid} rendered={rendered} total={total} />
    </div>
  );
}

describe('PendingSpace', () => {
  afterEach(() => vi.restoreAllMocks());

  it('holds the height the rows not rendered yet will take, its own gap in the page included', () => {
    const rows = 2;
    vi.spyOn(HTMLElement.prototype, 'getBoundingClientRect').mockImplementation(function (this: HTMLElement) {
      const height = this.classList.contains('grid') ? rows * ROW_HEIGHT + (rows - 1) * ROW_GAP : 0;
      return { height } as DOMRect;
    });
    const { container } = render(<CardPage rendered={4} total={12} />);
    const space = container.querySelector<HTMLElement>('[aria-hidden="true"]')!;
    // four rows of cards to come, less the page's gap that the space itself stands behind
    expect(space.style.height).toBe(`${4 * (ROW_HEIGHT + ROW_GAP) - PAGE_GAP}px`);
  });
});
