const KB = 1_024;
const MB = 1_048_576;

/** A byte count as the download's byte line shows it: "1023 B", "1.5 KB", "5.0 MB". */
export function formatBytes(n: number): string {
  if (n < KB) return `${n} B`;
  if (n < MB) return `${(n / KB).toFixed(1)} KB`;
  return `${(n / MB).toFixed(1)} MB`;
}
