import { Spin } from 'antd';

export function CentredSpinner() {
  return (
    <div style={{ display: 'flex', justifyContent: 'center', alignItems: 'center', padding: 48 }}>
      <Spin />
    </div>
  );
}
