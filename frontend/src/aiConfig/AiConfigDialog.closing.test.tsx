import { fireEvent, render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { useState } from 'react';
import { describe, expect, it, vi } from 'vitest';
import { KitProvider } from '../app/KitProvider';
import { installFakeBridge } from '../test/fakeBridge';
import { AiConfigDialog } from './AiConfigDialog';

// The kit animates only where the window has transition events, which jsdom lacks; with them the
// dialog closes with its animation as in the window, and that animation never ends here.
vi.hoisted(() => {
  Object.assign(window, { AnimationEvent: Event, TransitionEvent: Event });
});

const TYPED_KEY = 'sk-typed-4b1d9e';

function PageWithDialog() {
  const [open, setOpen] = useState(true);
  return (
    <KitProvider theme="dark">
      <output>{open ? '开着' : '关了'}</output>
      <AiConfigDialog open={open} onClose={() => setOpen(false)} onSaved={() => {}} />
    </KitProvider>
  );
}

type User = ReturnType<typeof userEvent.setup>;

describe('AiConfigDialog', () => {
  it.each<[string, (user: User) => Promise<void>]>([
    ['保存', (user) => user.click(screen.getByRole('button', { name: '保存' }))],
    ['取消', (user) => user.click(screen.getByRole('button', { name: '取消' }))],
    ['its close button', (user) => user.click(document.querySelector('.ant-modal-close') as HTMLElement)],
    ['Esc', (user) => user.keyboard('{Escape}')],
  ])('drops the typed key from the page when closed by %s', async (_case, closeDialog) => {
    const user = userEvent.setup({ delay: null });
    installFakeBridge({
      get_ai_config: () => ({ configured: false, provider: 'openai_compatible', baseUrl: null, model: '' }),
      save_ai_config: () => ({ configured: true, provider: 'openai_compatible', baseUrl: null, model: 'deepseek-chat' }),
    });
    render(<PageWithDialog />);
    const keyField = (await screen.findByLabelText('API Key')) as HTMLInputElement;
    fireEvent.change(keyField, { target: { value: TYPED_KEY } });
    expect(document.documentElement.outerHTML).toContain(TYPED_KEY);
    await closeDialog(user);
    expect(await screen.findByText('关了')).toBeInTheDocument();
    expect(document.documentElement.outerHTML).not.toContain(TYPED_KEY);
  });
});
