import { render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { describe, expect, it } from 'vitest';
import { AGREEMENT_SECTIONS } from '../../agreement/agreementText';
import { KitProvider } from '../../app/KitProvider';
import { AboutPage } from './AboutPage';

describe('AboutPage', () => {
  it('shows the card and opens the agreement panel on all ten sections', async () => {
    render(
      <KitProvider theme="dark">
        <AboutPage />
      </KitProvider>,
    );
    expect(screen.getByRole('heading', { level: 3, name: '关于' })).toBeInTheDocument();
    expect(screen.getByText('独立第三方资讯工具')).toBeInTheDocument();
    expect(screen.queryByText('一、软件性质')).toBeNull();
    await userEvent.setup().click(screen.getByText('用户协议与免责声明'));
    expect(await screen.findByText('踢讯 Kickdesk · 用户协议与免责声明')).toBeInTheDocument();
    expect(screen.getByText('v1.1（2026-06-14 生效）')).toBeInTheDocument();
    expect(AGREEMENT_SECTIONS).toHaveLength(10);
    for (const section of AGREEMENT_SECTIONS) expect(screen.getByText(section.title)).toBeInTheDocument();
  });
});
