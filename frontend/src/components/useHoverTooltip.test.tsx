import { render, screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { describe, expect, it, vi } from 'vitest';
import { aMatch } from '../test/matches';
import { MatchCard } from './MatchCard';
import { teamNameFrom } from './teamNameLookup';

describe('useHoverTooltip', () => {
  it('shows a card’s tooltip when the pointer moves over it, and the first click on it lands', async () => {
    const user = userEvent.setup();
    const onClick = vi.fn();
    render(<MatchCard match={aMatch()} teamName={teamNameFrom([])} onClick={onClick} />);
    expect(screen.queryByText('查看 AI 分析')).toBeNull();

    await user.click(screen.getByRole('button'));
    expect(onClick).toHaveBeenCalledTimes(1);
    await user.hover(document.querySelector('.hover-tooltip-layer')!);
    expect(await screen.findByText('查看 AI 分析')).toBeInTheDocument();
  });

  it('shows a card’s tooltip for a pointer that comes to rest on it, and hides it when the pointer leaves', async () => {
    const user = userEvent.setup();
    render(<MatchCard match={aMatch()} teamName={teamNameFrom([])} onClick={() => {}} />);
    const card = screen.getByRole('button');
    await user.hover(card);
    await waitFor(() => expect(screen.getByText('查看 AI 分析')).toBeVisible());
    await user.unhover(card);
    await waitFor(() => expect(screen.queryByText('查看 AI 分析')).not.toBeVisible());
  });
});
