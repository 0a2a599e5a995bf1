import { version } from '../../package.json';

/** The version this front end was built as, the same as the program's. */
export const PACKAGE_VERSION: string = version;
