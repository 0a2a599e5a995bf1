import type { Plugin } from 'vite';

// The entry's tag as the build writes it into the page.
const ENTRY = /<script type="module" crossorigin src="([^"]+)"><\/script>/;

// Until the first frame is drawn the engine keeps painting back while scripts are compiled and
// run; starting the front end just after that frame shows the page's background at once. A
// window that draws no frame (started hidden in the tray) starts it after a short wait instead.
const FALLBACK_MS = 100;

function starter(entry: string): string {
  return `<script>(() => {
      let started = false;
      const start = () => {
        if (started) return;
        started = true;
        const entry = document.createElement('script');
        entry.type = 'module';
        entry.crossOrigin = '';
        entry.src = ${JSON.stringify(entry)};
        document.head.append(entry);
      };
      requestAnimationFrame(() => setTimeout(start));
      setTimeout(start, ${FALLBACK_MS});
    })();</script>`;
}

/** Starts the page's entry script once its first frame is drawn rather than before it. */
export function startAfterFirstFrame(): Plugin {
  return {
    name: 'kickdesk-start-after-first-frame',
    apply: 'build',
    transformIndexHtml: {
      order: 'post',
      handler: (html) => {
        const found = ENTRY.exec(html);
        if (!found) throw new Error('the page has no entry script to start after its first frame');
        return html.replace(found[0], starter(found[1]));
      },
    },
  };
}
