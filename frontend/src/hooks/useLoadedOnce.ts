import { useEffect, useState } from 'react';

/** The answer of one load at mount; the initial value while it runs or when it fails. */
export function useLoadedOnce<T>(load: () => Promise<T>, initial: T): T {
  const [value, setValue] = useState<T>(initial);
  // One load per mount, whatever function the caller passes on later renders.
  const [loadAtMount] = useState(() => load);
  useEffect(() => {
    let mounted = true;
    loadAtMount().then(
      (answer) => {
        if (mounted) setValue(answer);
      },
      () => {},
    );
    return () => {
      mounted = false;
    };
  }, [loadAtMount]);
  return value;
}
