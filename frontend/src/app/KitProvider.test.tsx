import { render } from '@testing-library/react';
import { Switch } from 'antd';
import { describe, expect, it } from 'vitest';
import { StyleCacheProbe, styleCacheKeys } from '../test/styleCacheProbe';
import type { ResolvedTheme } from '../theme/resolveTheme';
import { KitProvider } from './KitProvider';

function Page({ theme, shown }: { theme: ResolvedTheme; shown: boolean }) {
  return (
    <KitProvider theme={theme}>
      <StyleCacheProbe />
      {shown && <Switch />}
    </KitProvider>
  );
}

const switchStyles = () => styleCacheKeys().filter((key) => key.startsWith('style%') && key.includes('Switch'));
const switchVariables = () => styleCacheKeys().filter((key) => key.startsWith('cssVar%') && key.includes('Switch'));

describe('KitProvider', () => {
  it('keeps a component’s built styles after its last use, but lets its theme variables go', () => {
    const { rerender } = render(<Page theme="dark" shown />);
    const built = switchStyles();
    expect(built).not.toHaveLength(0);
    expect(switchVariables()).not.toHaveLength(0);

    // the next page with a switch finds its styles built
    rerender(<Page theme="dark" shown={false} />);
    expect(switchStyles()).toEqual(built);
    // the theme's variables still go with their last user, as another theme's would replace them
    expect(switchVariables()).toHaveLength(0);
  });
});
