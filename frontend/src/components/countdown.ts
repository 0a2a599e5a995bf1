export type CountdownForm = 'overview' | 'ticker';

const SEPARATORS: Record<CountdownForm, string> = { overview: ' : ', ticker: ':' };

const twoDigits = (value: number) => String(value).padStart(2, '0');

/** "即将开始" once the kick-off has come, else hours (not capped at 24), minutes and seconds. */
export function formatCountdown(milliseconds: number, form: CountdownForm): string {
  if (!(milliseconds > 0)) return '即将开始';
  const seconds = Math.floor(milliseconds / 1000);
  const parts = [Math.floor(seconds / 3600), Math.floor((seconds % 3600) / 60), seconds % 60];
  return parts.map(twoDigits).join(SEPARATORS[form]);
}
