import { describe, expect, it } from 'vitest';
import type { DownloadEvent } from '../ipc';
import { downloadReducer, FOUND, type DownloadState } from './downloadState';

function afterEvents(events: DownloadEvent[], from: DownloadState = FOUND): DownloadState {
  return events.reduce(
    (state, event) => downloadReducer(state, { type: 'event', event }),
    downloadReducer(from, { type: 'start' }),
  );
}

const progress = (chunkLength: number): DownloadEvent => ({ event: 'Progress', data: { chunkLength } });

describe('download progress', () => {
  it('counts the percentage of an announced length, halves rounding up', () => {
    const started: DownloadEvent = { event: 'Started', data: { contentLength: 200 } };
    expect(afterEvents([started, progress(1)])).toMatchObject({ phase: 'downloading', percent: 1, received: 1, total: 200 });
    expect(afterEvents([started, progress(1), progress(2)])).toMatchObject({ percent: 2, received: 3 });
    expect(afterEvents([started, progress(199)])).toMatchObject({ percent: 100, received: 199 });
    const finished = afterEvents([started, progress(100), progress(100), { event: 'Finished' }]);
    expect(finished).toMatchObject({ phase: 'downloading', percent: 100 });
    expect(downloadReducer(finished, { type: 'installed' })).toMatchObject({ phase: 'downloaded', percent: 100 });
  });

  it('stays at 0 % without a length until "Finished" sets 100 %', () => {
    const started: DownloadEvent = { event: 'Started', data: { contentLength: null } };
    expect(afterEvents([started, progress(4096), progress(4096)])).toMatchObject({
      phase: 'downloading',
      percent: 0,
      received: 8192,
      total: 0,
    });
    expect(afterEvents([started, progress(4096), { event: 'Finished' }])).toMatchObject({ percent: 100 });
  });

  it('starts a retry after a failure from zero and returns to found on failure', () => {
    const failed = downloadReducer(
      afterEvents([{ event: 'Started', data: { contentLength: 100 } }, progress(60)]),
      { type: 'failed' },
    );
    expect(failed).toMatchObject({ phase: 'found', received: 60 });
    expect(afterEvents([{ event: 'Started', data: { contentLength: null } }, progress(10)], failed)).toEqual({
      phase: 'downloading',
      percent: 0,
      received: 10,
      total: 0,
    });
  });
});
