import { StyleContext } from '@ant-design/cssinjs';
import { render } from '@testing-library/react';
import { Switch } from 'antd';
import { useContext, useEffect, type ContextType } from 'react';
import { describe, expect, it } from 'vitest';
import type { ResolvedTheme } from '../theme/resolveTheme';
import { KitProvider } from './KitProvider';

type StyleCache = ContextType<typeof StyleContext>['cache'];
let styleCache: StyleCache | undefined;
const remember = (cache: StyleCache) => {
  styleCache = cache;
};

function CacheProbe() {
  const { cache } = useContext(StyleContext);
  useEffect(() => remember(cache), [cache]);
  return null;
}

const keys = () => [...(styleCache?.cache.keys() ?? [])];

function Page({ theme, shown }: { theme: ResolvedTheme; shown: boolean }) {
  return (
    <KitProvider theme={theme}>
      <CacheProbe />
      {shown && <Switch />}
    </KitProvider>
  );
}

const switchStyles = () => keys().filter((key) => key.startsWith('style%') && key.includes('Switch'));
const switchVariables = () => keys().filter((key) => key.startsWith('cssVar%') && key.includes('Switch'));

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
