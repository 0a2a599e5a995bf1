import Icon from '@ant-design/icons';
const Sparkle = () => (
  <svg viewBox="0 0 1024 1024" width="1em" height="1em" fill="currentColor" aria-hidden="true">
    <path d="M448 96c20 170 86 236 256 256-170 20-236 86-256 256-20-170-86-236-256-256 170-20 236-86 256-256z" />
    <path d="M768 576c10 86 42 118 128 128-86 10-118 42-128 128-10-86-42-118-128-128 86-10 118-42 128-128z" />
  </svg>
);

/** The mark of the AI analysis links. */
export function SparkleIcon({ className }: { className?: string }) {
  return <Icon component={Sparkle} className={className} />;
}
