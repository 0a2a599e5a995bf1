import { AGREEMENT_SECTIONS, AGREEMENT_TITLE } from './agreementText';
import './agreement.css';

/** The agreement's title and its ten sections, in the surrounding text size and colour. */
export function AgreementSections() {
  return (
    <div className="agreement-text">
      <div className="agreement-title">{AGREEMENT_TITLE}</div>
      {AGREEMENT_SECTIONS.map((section) => (
        <section key={section.title}>
          <div className="agreement-section-title">{section.title}</div>
          {section.paragraphs.map((paragraph) => (
            <p key={paragraph}>{paragraph}</p>
          ))}
        </section>
      ))}
    </div>
  );
}
