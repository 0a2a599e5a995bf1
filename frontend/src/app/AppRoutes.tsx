import { BrowserRouter, Navigate, Route, Routes } from 'react-router';
import { AppLayout } from '../layout/AppLayout';
import { OverviewPage } from '../pages/overview/OverviewPage';
import { lazyPage } from './lazyPage';
import { PageWarmUp } from './PageWarmUp';

// The start page is in the main bundle; the others load when first opened.
const ScoresPage = lazyPage(() => import('../pages/scores/ScoresPage'));
const SchedulePage = lazyPage(() => import('../pages/schedule/SchedulePage'));
const StandingsPage = lazyPage(() => import('../pages/standings/StandingsPage'));
const BracketPage = lazyPage(() => import('../pages/bracket/BracketPage'));
const TeamsPage = lazyPage(() => import('../pages/teams/TeamsPage'));
const PredictPage = lazyPage(() => import('../pages/predict/PredictPage'));
const SettingsPage = lazyPage(() => import('../pages/settings/SettingsPage'));
const AboutPage = lazyPage(() => import('../pages/about/AboutPage'));
const AnalysisPage = lazyPage(() => import('../pages/analysis/AnalysisPage'));

/** The pages that load on demand, in the sidebar's order, which is the order they are readied in. */
export const ON_DEMAND_PAGES = [
  SchedulePage,
  ScoresPage,
  StandingsPage,
  BracketPage,
  AnalysisPage,
  PredictPage,
  TeamsPage,
  SettingsPage,
  AboutPage,
];

export function AppRoutes() {
  return (
    <>
      {/* Navigation commits at once rather than as a transition: the sidebar's highlight, the
          title and the page's placeholder show on the click, not only once a lazily loaded page
          is in. */}
      <BrowserRouter useTransitions={false}>
        <Routes>
          <Route path="/" element={<AppLayout />}>
            <Route index element={<Navigate to="/overview" replace />} />
            <Route path="overview" element={<OverviewPage />} />
            <Route path="scores" element={<ScoresPage />} />
            <Route path="schedule" element={<SchedulePage />} />
            <Route path="standings" element={<StandingsPage />} />
            <Route path="bracket" element={<BracketPage />} />
            <Route path="teams" element={<TeamsPage />} />
            <Route path="predict" element={<PredictPage />} />
            <Route path="settings" element={<SettingsPage />} />
            <Route path="about" element={<AboutPage />} />
            <Route path="analysis" element={<AnalysisPage />} />
            {/* A page not routed (yet) must not take the layout away: the start page stands in. */}
            <Route path="*" element={<OverviewPage />} />
          </Route>
        </Routes>
      </BrowserRouter>
      <PageWarmUp pages={ON_DEMAND_PAGES} />
    </>
  );
}
