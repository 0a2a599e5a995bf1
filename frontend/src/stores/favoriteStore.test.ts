import { beforeEach, describe, expect, it } from 'vitest';
import { deferred } from '../test/deferred';
import { installFakeBridge } from '../test/fakeBridge';
import { useFavoriteStore } from './favoriteStore';

const codes = () => [...useFavoriteStore.getState().codes];

describe('FavoriteStore', () => {
  beforeEach(() => useFavoriteStore.setState({ codes: new Set() }));

  it('loads the answer upper-cased, in its order, and keeps the set when loading fails', async () => {
    const answers = [
      () => ['arg', 'BRA'],
      () => {
        throw { code: 'DATABASE_ERROR', message: '数据库错误: locked' };
      },
    ];
    installFakeBridge({ get_favorites: () => answers.shift()!() });
    await useFavoriteStore.getState().load();
    expect(codes()).toEqual(['ARG', 'BRA']);
    await useFavoriteStore.getState().load();
    expect(codes()).toEqual(['ARG', 'BRA']);
  });

  it('flips at once and flips back when the back end fails, with the upper-case code sent', async () => {
    const call = deferred();
    const bridge = installFakeBridge({ add_favorite: () => call.promise });
    const toggling = useFavoriteStore.getState().toggle('bra');
    expect(codes()).toEqual(['BRA']);
    expect(bridge.invoke).toHaveBeenCalledWith('add_favorite', { code: 'BRA' });
    call.reject({ code: 'DATABASE_ERROR', message: '数据库错误: locked' });
    await toggling;
    expect(codes()).toEqual([]);
  });

  it('undoes a failed removal by adding the code back', async () => {
    useFavoriteStore.setState({ codes: new Set(['ARG']) });
    installFakeBridge({ remove_favorite: () => Promise.reject('Command remove_favorite failed') });
    await useFavoriteStore.getState().toggle('arg');
    expect(codes()).toEqual(['ARG']);
  });

  it('undoes only its own change when toggles of two teams overlap', async () => {
    const brazil = deferred();
    const france = deferred();
    installFakeBridge({ add_favorite: ({ code }) => (code === 'BRA' ? brazil.promise : france.promise) });
    const first = useFavoriteStore.getState().toggle('BRA');
    const second = useFavoriteStore.getState().toggle('FRA');
    expect(codes()).toEqual(['BRA', 'FRA']);
    brazil.reject({ code: 'DATABASE_ERROR', message: 'x' });
    france.resolve(null);
    await Promise.all([first, second]);
    expect(codes()).toEqual(['FRA']);
  });

  it('keeps the newest answer when an older load answers last, and a toggle made meanwhile', async () => {
    const answers = [deferred(), deferred(), deferred()];
    installFakeBridge({ get_favorites: () => answers.shift()!.promise, add_favorite: () => null });
    const pending = [...answers];
    const older = useFavoriteStore.getState().load();
    const newer = useFavoriteStore.getState().load();
    pending[1].resolve(['ARG']);
    await newer;
    pending[0].resolve(['ARG', 'BRA']);
    await older;
    expect(codes()).toEqual(['ARG']);

    const beforeToggle = useFavoriteStore.getState().load();
    await useFavoriteStore.getState().toggle('FRA');
    pending[2].resolve(['ARG']);
    await beforeToggle;
    expect(codes()).toEqual(['ARG', 'FRA']);
  });
});
