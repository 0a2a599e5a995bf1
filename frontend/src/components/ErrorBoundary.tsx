import { Button, Result } from 'antd';
import { Component, type ReactNode } from 'react';

interface State {
  failure: unknown;
  failed: boolean;
}

function failureMessage(failure: unknown): string {
  const message = (failure as { message?: unknown } | null)?.message;
  return typeof message === 'string' && message ? message : '未知错误';
}

/** Replaces a view that failed to render by an error panel with a retry. */
export class ErrorBoundary extends Component<{ children: ReactNode }, State> {
  state: State = { failure: null, failed: false };

  static getDerivedStateFromError(failure: unknown): State {
    return { failure, failed: true };
  }

  retry = () => this.setState({ failure: null, failed: false });

  render() {
    if (!this.state.failed) return this.props.children;
    return (
      <Result
        status="error"
        title="页面出错了"
        subTitle={failureMessage(this.state.failure)}
        extra={
          <Button type="primary" autoInsertSpace={false} onClick={this.retry}>
            重试
          </Button>
        }
      />
    );
  }
}
