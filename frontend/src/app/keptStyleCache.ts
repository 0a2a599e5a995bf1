import { createCache } from '@ant-design/cssinjs';

const STYLE_ENTRY = 'style%';

/**
 * The kit's style cache, which keeps a component's built styles after its last use. By default
 * the styles of the last input, select or switch to go are dropped and built again when the next
 * one mounts, which every visit of a page with one paid in its first frame. Their stylesheets stay
 * in the document either way. The theme's CSS variables are counted as before, so that another
 * theme's variables replace them rather than stand beside them.
 */
export function keptStyleCache(): ReturnType<typeof createCache> {
  const cache = createCache();
  const update = cache.opUpdate.bind(cache);
  cache.opUpdate = (key, valueFn) =>
    update(key, (previous) => {
      const next = valueFn(previous);
      // A style counts one use more than it has from the start, so its last user never drops it.
      return !previous && next && key.startsWith(STYLE_ENTRY) ? [next[0] + 1, next[1]] : next;
    });
  return cache;
}
