import { useEffect, useState, type ComponentType } from 'react';
import { PagePlaceholder } from '../layout/PagePlaceholder';

type PageModule = { default: ComponentType };

/** A page whose code loads on its first visit, or earlier when asked to. */
export type LazyPage = ComponentType & {
  /** Starts loading the page's code ahead of its first visit; settles either way. */
  preload(): Promise<void>;
};

/**
 * A page whose code loads when it is first opened, with the placeholder in its place until then.
 * It does not suspend: after a suspense fallback React holds the content back for up to 300 ms,
 * which every first visit of a page would pay. A failed load is thrown while rendering, for the
 * error boundary; the next visit tries again. A page whose code came in early shows at once.
 */
export function lazyPage(load: () => Promise<PageModule>): LazyPage {
  let loaded: ComponentType | null = null;
  let loading: Promise<ComponentType> | null = null;
  const start = () =>
    (loading ??= load().then(
      (module) => (loaded = module.default),
      (error: unknown) => {
        loading = null;
        throw error;
      },
    ));

  function LazyPage() {
    const [outcome, setOutcome] = useState<{ page: ComponentType } | { error: unknown } | null>(() =>
      loaded ? { page: loaded } : null,
    );
    useEffect(() => {
      if (outcome) return;
      let current = true;
      start().then(
        (page) => current && setOutcome({ page }),
        (error: unknown) => current && setOutcome({ error }),
      );
      return () => {
        current = false;
      };
    }, [outcome]);
    if (!outcome) return <PagePlaceholder />;
    if ('error' in outcome) throw outcome.error;
    const Page = outcome.page;
    return <Page />;
  }
  // An early load that fails is nobody's to report: the visit finds no load out and tries again.
  LazyPage.preload = () => start().then(() => {}, () => {});
  return LazyPage;
}
