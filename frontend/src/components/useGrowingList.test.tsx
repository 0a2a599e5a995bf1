import { render, screen, waitFor } from '@testing-library/react';
import { useState } from 'react';
import { describe, expect, it } from 'vitest';
import { useGrowingList } from './useGrowingList';

const ITEMS = Array.from({ length: 104 }, (_, i) => i);
const TABS = ['live', 'scheduled', 'all', 'finished', 'all'];

/** A list under several tabs, as the scores' cards are. */
function Tabs() {
  const [tab, setTab] = useState('all');
  const { drawn, attach } = useGrowingList(ITEMS, tab);
  return (
    <>
      {TABS.map((name) => (
        <button type="button" key={name} onClick={() => setTab(name)}>
          {name}
        </button>
      ))}
      <div ref={attach}>
        {drawn.map((item) => (
          <span key={item} className="item" />
        ))}
      </div>
    </>
  );
}

const drawnCount = () => document.querySelectorAll('.item').length;

describe('useGrowingList', () => {
  // Each click a task of its own a few milliseconds after the one before, so that some land
  // between a growing step and its drawing.
  it('grows to the whole list after quick tab clicks, every time', async () => {
    render(<Tabs />);
    for (let round = 0; round < 5; round++) {
      await new Promise<void>((done) => {
        let clicks = 0;
        const next = () => {
          screen.getAllByRole('button', { name: TABS[clicks % TABS.length] })[0].click();
          clicks += 1;
          if (clicks < TABS.length * 6) setTimeout(next, (clicks * 7) % 23);
          else done();
        };
        next();
      });
      await waitFor(() => expect(drawnCount()).toBe(ITEMS.length), { timeout: 3000 });
    }
  });
});
