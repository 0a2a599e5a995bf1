import { shellOperation } from './bridge';

/** Start with the system: the desktop's autostart entry of the program. */
export const autostart = {
  isEnabled: () => shellOperation('autostart', 'is_enabled').then((value) => value === true),
  enable: () => shellOperation('autostart', 'enable'),
  disable: () => shellOperation('autostart', 'disable'),
};
