import { Alert, Button, Collapse, Drawer, Input, InputNumber, Select, Spin, Switch, Typography } from 'antd';
import { Fragment, useEffect, useState, type ReactElement } from 'react';
import { createPortal } from 'react-dom';
import { whenCallsSettled } from '../ipc';
import type { LazyPage } from './lazyPage';

/**
 * The kit's components whose styles a page builds on its first visit and the start page does
 * not, a few per step, the largest alone. Building them took the first visit's longest frame.
 * The kit drops a component's styles and theme variables with its last user: these stay
 * mounted, so that no later page, and no spinner shown after none, builds them again.
 */
const KIT_STEPS: readonly ReactElement[] = [
  <Fragment key="select">
    <Select />
    <Spin />
  </Fragment>,
  <Input key="input" />,
  <Fragment key="analysis">
    <Input.TextArea />
    {/* a bordered button brings the kit's click wave */}
    <Button />
    <Alert />
  </Fragment>,
  <Drawer key="drawer" open={false} />,
  <Switch key="switch" />,
  <InputNumber key="number" />,
  <Fragment key="about">
    <Typography.Text />
    <Collapse items={[]} />
  </Fragment>,
];

/**
 * Runs the task right after the next frame is drawn, so that a step has the time until the
 * following frame to itself, and the styles it adds are taken in by that frame alone. The web
 * view has no idle callbacks.
 */
function afterNextFrame(): Promise<void> {
  return new Promise((resume) => requestAnimationFrame(() => setTimeout(resume, 0)));
}

/**
 * Readies the other pages while the window is idle after start, so that their first visit is
 * as quick as a later one: first the kit's styles, then the pages' code, one step per frame.
 * It begins once the start page has what it asked for and has drawn it. The components render
 * into an element that is never in the document: nothing is laid out, painted or seen.
 */
export function PageWarmUp({ pages }: { pages: readonly LazyPage[] }) {
  const [stepsShown, setStepsShown] = useState(0);
  const [offscreen] = useState(() => document.createElement('div'));

  useEffect(() => {
    let stopped = false;
    void (async () => {
      await whenCallsSettled();
      await afterNextFrame();
      for (let step = 1; step <= KIT_STEPS.length; step++) {
        await afterNextFrame();
        if (stopped) return;
        setStepsShown(step);
      }
      for (const page of pages) {
        await afterNextFrame();
        if (stopped) return;
        await page.preload();
      }
    })();
    return () => {
      stopped = true;
    };
  }, [pages]);

  return createPortal(KIT_STEPS.slice(0, stepsShown), offscreen);
}
