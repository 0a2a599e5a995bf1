import { StyleContext } from '@ant-design/cssinjs';
import { useContext, useEffect, type ContextType } from 'react';

type StyleCache = ContextType<typeof StyleContext>['cache'];
let seen: StyleCache | undefined;
const remember = (cache: StyleCache) => {
  seen = cache;
};

/** Renders nothing; lets a test read the kit's style cache of the provider it is mounted under. */
export function StyleCacheProbe() {
  const { cache } = useContext(StyleContext);
  useEffect(() => remember(cache), [cache]);
  return null;
}

/** The entries of that cache: built styles ("style%…"), theme variables ("cssVar%…") and tokens. */
export const styleCacheKeys = () => [...(seen?.cache.keys() ?? [])];
