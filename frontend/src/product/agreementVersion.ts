/** The agreement's version the user must have accepted, and the day it took effect. */
export const AGREEMENT_VERSION = 'v1.1';
export const AGREEMENT_EFFECTIVE_DATE = '2026-06-14';
