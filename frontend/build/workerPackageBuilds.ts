import { createIdResolver, defaultClientConditions, type Plugin } from 'vite';

// Bare package imports: neither a path nor one of the build's own modules.
const PACKAGE_IMPORT = /^(?![./\0]|virtual:)/;

/**
 * Resolves the packages a worker imports with the builds they name for workers. The reply parser's
 * worker has no document: the entity decoder's browser build needs one, its build for workers
 * decodes from a table. Only the workers' build uses it; the page keeps the browser builds.
 */
export function workerPackageBuilds(): Plugin {
  let resolve: ReturnType<typeof createIdResolver> | undefined;
  return {
    name: 'kickdesk-worker-package-builds',
    enforce: 'pre',
    configResolved(config) {
      resolve = createIdResolver(config, { conditions: ['worker', ...defaultClientConditions] });
    },
    resolveId: {
      filter: { id: PACKAGE_IMPORT },
      async handler(id, importer) {
        return resolve?.(this.environment, id, importer);
      },
    },
  };
}
