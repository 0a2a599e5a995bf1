import { StarFilled, StarOutlined } from '@ant-design/icons';

/** The star of a followed team, filled gold; an outline otherwise. */
export function FollowStar({ followed, size }: { followed: boolean; size: number }) {
  return followed ? (
    <StarFilled style={{ color: 'var(--wc-gold)', fontSize: size }} />
  ) : (
    <StarOutlined style={{ color: 'var(--text-muted)', fontSize: size }} />
  );
}
