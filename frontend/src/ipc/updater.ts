import { listen, shellOperation } from './bridge';

/** One step of a download as the shell reports it. */
export type DownloadEvent =
  | { event: 'Started'; data: { contentLength: number | null } }
  | { event: 'Progress'; data: { chunkLength: number } }
  | { event: 'Finished' };

export interface Update {
  version: string;
  date: string | null;
  /** The release notes; may be empty. */
  body: string;
  /** Downloads, verifies and installs this release, reporting each step. */
  downloadAndInstall(onEvent: (event: DownloadEvent) => void): Promise<void>;
}

interface Release {
  version: string;
  date?: string | null;
  body?: string | null;
}

const PROGRESS_EVENT = 'updater-progress';

async function downloadAndInstall(onEvent: (event: DownloadEvent) => void): Promise<void> {
  // The shell sends the progress before it answers, so listening for the call's length sees all of it.
  const unlisten = listen(PROGRESS_EVENT, (payload) => onEvent(payload as DownloadEvent));
  try {
    await shellOperation('updater', 'download_and_install');
  } finally {
    unlisten();
  }
}

/** Asks the update host for a release newer than this build; null when there is none. */
export async function checkForUpdate(): Promise<Update | null> {
  const release = (await shellOperation('updater', 'check')) as Release | null;
  if (!release) return null;
  return {
    version: release.version,
    date: release.date ?? null,
    body: release.body ?? '',
    downloadAndInstall,
  };
}
