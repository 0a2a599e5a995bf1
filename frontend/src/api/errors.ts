/** A failure as the views show it. */
export interface AppError {
  code: string;
  message: string;
}

const UNKNOWN = 'UNKNOWN';

function isObject(value: unknown): value is Record<string, unknown> {
  return typeof value === 'object' && value !== null;
}

// The shell's own refusals are plain texts; some of them carry an error payload as JSON.
function payloadInText(text: string): AppError | null {
  try {
    const parsed: unknown = JSON.parse(text);
    if (isObject(parsed) && parsed.code && parsed.message) {
      return { code: String(parsed.code), message: String(parsed.message) };
    }
  } catch {
    // not JSON: the text itself is the message
  }
  return null;
}

/** Normalises any rejection or thrown value into {code, message}. */
export function toAppError(failure: unknown): AppError {
  if (isObject(failure) && typeof failure.code === 'string' && typeof failure.message === 'string') {
    return { code: failure.code, message: failure.message };
  }
  if (isObject(failure) && typeof failure.message === 'string') {
    return { code: UNKNOWN, message: failure.message };
  }
  const text = typeof failure === 'string' ? failure : String(failure);
  return payloadInText(text) ?? { code: UNKNOWN, message: text };
}

export function errorMessage(failure: unknown): string {
  return toAppError(failure).message;
}

export function errorCode(failure: unknown): string {
  return toAppError(failure).code;
}
