import { act, render, screen } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import { lazyPage } from './lazyPage';

const PAGE_CODE = { default: () => <p>页面内容</p> };
const placeholderShown = () => document.querySelector('.page-placeholder') !== null;

describe('a page whose code is loaded ahead of its visit', () => {
  it('shows at once, without the placeholder, and loads its code only once', async () => {
    const load = vi.fn(async () => PAGE_CODE);
    const Page = lazyPage(load);
    await Page.preload();

    render(<Page />);
    expect(screen.getByText('页面内容')).toBeInTheDocument();
    expect(placeholderShown()).toBe(false);
    expect(load).toHaveBeenCalledTimes(1);
  });

  it('leaves a failed early load for the visit to try again', async () => {
    const load = vi.fn().mockRejectedValueOnce(new Error('offline')).mockResolvedValue(PAGE_CODE);
    const Page = lazyPage(load);
    await expect(Page.preload()).resolves.toBeUndefined();

    render(<Page />);
    expect(placeholderShown()).toBe(true);
    expect(await screen.findByText('页面内容')).toBeInTheDocument();
    expect(load).toHaveBeenCalledTimes(2);
  });

  it('shares a load still out with the visit that comes meanwhile', async () => {
    let arrive!: (code: typeof PAGE_CODE) => void;
    const load = vi.fn(() => new Promise<typeof PAGE_CODE>((resolve) => (arrive = resolve)));
    const Page = lazyPage(load);
    const early = Page.preload();

    render(<Page />);
    expect(placeholderShown()).toBe(true);
    await act(async () => {
      arrive(PAGE_CODE);
      await early;
    });
    expect(screen.getByText('页面内容')).toBeInTheDocument();
    expect(load).toHaveBeenCalledTimes(1);
  });
});
