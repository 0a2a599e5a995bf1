import { CentredSpinner } from '../components/CentredSpinner';

/** Stands in the content area while the page's code is still loading. */
export function PagePlaceholder() {
  return (
    <div className="page-placeholder" aria-busy="true">
      <CentredSpinner />
    </div>
  );
}
