/*
 * Fetches an update package into memory under an overall deadline, a stall floor and a byte limit,
 * reporting progress to the observer. Receiver takes each piece from http::stream and decides
 * whether the transfer goes on. download then reads its flags and turns the outcome into one
 * error, checked in this order: size limit, deadline, transport failure, HTTP status.
 */
#include "updater/download.h"

#include <fmt/format.h>

#include <chrono>
#include <functional>

namespace kd {

namespace {

using namespace std::chrono_literals;

bool successful(long status) { return status >= 200 && status <= 299; }

// "30 s", "68 min 16 s": what a person reads in the failure.
std::string duration_text(std::chrono::milliseconds span) {
  // Rounds up to whole seconds: 90 500 ms becomes 91 s, shown as "1 min 31 s", and 120 000 ms
  // shows as "2 min".
  const auto seconds = std::chrono::ceil<std::chrono::seconds>(span).count();
  if (seconds < 60) return fmt::format("{} s", seconds);
  if (seconds % 60 == 0) return fmt::format("{} min", seconds / 60);
  return fmt::format("{} min {} s", seconds / 60, seconds % 60);
}

// Collects the body for one download; the flags record why it stopped taking pieces.
struct Receiver {
  const DownloadObserver& observer;
  std::size_t max_bytes;
  std::string body;
  bool started = false;
  bool too_large = false;
  bool refused = false;

  void start(std::optional<std::uint64_t> content_length) {
    // The started flag makes observer.started fire at most once, whether from the first piece or
    // from the end of an empty download.
    if (started) return;
    started = true;
    if (observer.started) observer.started(content_length);
  }

  // Returning false asks the stream to stop.
  bool take(const http::Head& head, std::string_view piece) {
    if (!successful(head.status)) {
      // Only the package counts as the download; an error page is not reported as progress.
      refused = true;
      return false;
    }
    // The check comes before appending, so the body never exceeds max_bytes: with a limit of 10, a
    // body of 8 and a piece of 3, it stops at 8.
    if (body.size() + piece.size() > max_bytes) {
      too_large = true;
      return false;
    }
    start(head.content_length);
    body.append(piece);
    if (observer.chunk) observer.chunk(piece.size());
    return true;
  }
};

}  // namespace

std::expected<std::string, http::Error> download(const std::string& url,
                                                 const DownloadObserver& observer,
                                                 std::size_t max_bytes,
                                                 std::chrono::milliseconds deadline) {
  const http::Request request{
      .url = url,
      .timeout = deadline,
      .connect_timeout = 30s,
      // A stalled transfer ends, also one that a host keeps alive with a trickle of bytes.
      .stall_floor = http::SpeedFloor{.bytes_per_second = 1024, .period = 30s},
  };
  Receiver receiver{observer, max_bytes};
  const auto began = std::chrono::steady_clock::now();
  // The receiver is bound by pointer and outlives the stream call because both live in this
  // function.
  auto outcome = http::stream(request, std::bind_front(&Receiver::take, &receiver));
  if (!outcome) return std::unexpected(outcome.error());
  if (receiver.too_large) {
    return http::request_failure(fmt::format("the download is larger than {} bytes", max_bytes));
  }
  // A failure is reported as the deadline only when the deadline is positive and has actually
  // elapsed; a 0 ms deadline skips this check.
  if (outcome->failure && deadline > 0ms && std::chrono::steady_clock::now() - began >= deadline) {
    return http::request_failure(
        fmt::format("the download did not finish within {} ({} bytes arrived)",
                    duration_text(deadline), receiver.body.size()));
  }
  // A failure that follows a refused error status is the receiver's own stop, so it falls through
  // to the status check instead.
  if (const auto& failure = outcome->failure; failure && !receiver.refused) {
    return http::request_failure(failure->detail.empty() ? failure->summary : failure->detail);
  }
  if (long status = outcome->head.status; !successful(status)) {
    return http::request_failure(fmt::format("the download answered with HTTP status {}", status));
  }
  // A successful empty body delivers no piece, so started is reported here; after a piece it does
  // nothing.
  receiver.start(outcome->head.content_length);
  return std::move(receiver.body);
}

}  // namespace kd
