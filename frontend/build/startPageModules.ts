import { dirname, resolve } from 'node:path';
import type { ManualChunkMeta, ModuleInfo } from 'rollup';

export type ModuleGraph = Pick<ManualChunkMeta, 'getModuleIds' | 'getModuleInfo'>;

// The index modules that re-export a whole library; a page takes only the names it imports.
const LIBRARY_INDEX = /node_modules\/(?:antd\/es\/index|@ant-design\/icons\/es\/(?:icons\/)?index)\.js$/;
const REEXPORT = /export\s*(\*|\{[^}]*\})\s*from\s*["']([^"']+)["']/g;
const IMPORT = /import\s+([\w$]+\s*,?\s*)?(?:\{([^}]*)\})?\s*from\s*["'][^"']+["']/g;

/** Whether the module re-exports a whole library (chunking it would pull in all of the library). */
export const isLibraryIndex = (id: string) => LIBRARY_INDEX.test(id);

const withoutExtension = (id: string) => id.replace(/(?:\/index)?\.[cm]?[jt]sx?$/, '');

/** The names a module imports, whatever from: `default` for a default import. */
function importedNames(code: string): Set<string> {
  const names = new Set<string>();
  for (const [, defaultName, named] of code.matchAll(IMPORT)) {
    if (defaultName) names.add('default');
    for (const part of (named ?? '').split(',')) {
      const name = part.trim().split(/\s+as\s+/)[0];
      if (name) names.add(name);
    }
  }
  return names;
}

/** The modules of a library index that provide these names, and its own imports. */
function providers(index: ModuleInfo, names: Set<string>): string[] {
  const idOf = (specifier: string) => {
    const wanted = withoutExtension(resolve(dirname(index.id), specifier));
    return index.importedIds.find((id) => withoutExtension(id) === wanted);
  };
  const reexported = new Set<string>();
  const found: string[] = [];
  for (const [, what, specifier] of (index.code ?? '').matchAll(REEXPORT)) {
    const id = idOf(specifier);
    if (!id) continue;
    reexported.add(id);
    const exported = what === '*' ? null : what.slice(1, -1).split(',').map((part) => part.trim().split(/\s+as\s+/).pop());
    if (!exported || exported.some((name) => name && names.has(name))) found.push(id);
  }
  return [...found, ...index.importedIds.filter((id) => !reexported.has(id))];
}

/**
 * The modules the start page loads: what the entry imports without a dynamic import, following
 * a library index only to the parts that are imported from it.
 */
export function startPageModules(graph: ModuleGraph): Set<string> {
  const found = new Set<string>();
  const pending = [...graph.getModuleIds()].filter((id) => graph.getModuleInfo(id)?.isEntry).map((id) => ({ id, names: new Set<string>() }));
  for (let next = pending.pop(); next; next = pending.pop()) {
    const info = graph.getModuleInfo(next.id);
    if (!info) continue;
    const isIndex = LIBRARY_INDEX.test(info.id);
    const key = isIndex ? `${info.id}|${[...next.names].sort().join(',')}` : info.id;
    if (found.has(key)) continue;
    found.add(key);
    found.add(info.id);
    const names = importedNames(info.code ?? '');
    const imported = isIndex ? providers(info, next.names) : info.importedIds;
    for (const id of imported) pending.push({ id, names: LIBRARY_INDEX.test(id) && !isIndex ? names : next.names });
  }
  return found;
}
