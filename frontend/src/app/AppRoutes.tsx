import { lazy } from 'react';
import { BrowserRouter, Navigate, Route, Routes } from 'react-router';
import { AppLayout } from '../layout/AppLayout';
import { OverviewPage } from '../pages/overview/OverviewPage';

// The start page is in the main bundle; the others load when first opened.
const ScoresPage = lazy(() => import('../pages/scores/ScoresPage'));
const SchedulePage = lazy(() => import('../pages/schedule/SchedulePage'));
const StandingsPage = lazy(() => import('../pages/standings/StandingsPage'));
const BracketPage = lazy(() => import('../pages/bracket/BracketPage'));
const TeamsPage = lazy(() => import('../pages/teams/TeamsPage'));
const PredictPage = lazy(() => import('../pages/predict/PredictPage'));
const SettingsPage = lazy(() => import('../pages/settings/SettingsPage'));
const AboutPage = lazy(() => import('../pages/about/AboutPage'));
const AnalysisPage = lazy(() => import('../pages/analysis/AnalysisPage'));

export function AppRoutes() {
  return (
    // Navigation commits at once rather than as a transition: the sidebar's highlight, the title
    // and the page's placeholder show on the click, not only once a lazily loaded page is in.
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
  );
}
