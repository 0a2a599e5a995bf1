import { act, render } from '@testing-library/react';
import { MemoryRouter } from 'react-router';
import { installFakeBridge } from '../test/fakeBridge';
import { Sidebar } from './Sidebar';
import { askVersionAtLoad } from './versionAtLoad';

const footerNote = () => document.querySelector('.sidebar-footer-note')!.textContent;

function renderSidebar() {
  render(
    <MemoryRouter initialEntries={['/overview']}>
      <Sidebar />
    </MemoryRouter>,
  );
}

describe('the version in the sidebar footer', () => {
  beforeEach(() => {
    installFakeBridge({ 'app|version': () => '0.1.4', get_overview: () => ({ live: [], today: [], nextMatch: null }) });
  });

  it('is in the footer from its first frame once asked as the page loads', async () => {
    askVersionAtLoad();
    await act(async () => {});
    renderSidebar();
    expect(footerNote()).toBe('独立第三方工具，与 FIFA 及官方转播机构无关。v0.1.4');
  });

  it('comes one answer later when nothing asked before', async () => {
    renderSidebar();
    expect(footerNote()).toBe('独立第三方工具，与 FIFA 及官方转播机构无关。');
    await act(async () => {});
    expect(footerNote()).toBe('独立第三方工具，与 FIFA 及官方转播机构无关。v0.1.4');
  });
});
