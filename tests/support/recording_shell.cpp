/*
 * Stands in for the desktop shell in tests, recording what the program asks of it and keeping a
 * small model of windows, tray items and exit. Every call takes one mutex, so commands on worker
 * threads and test assertions can interleave; each accessor returns a copy taken under that lock.
 * Window calls are logged before they are checked, so a failing show or hide still appears in
 * window_calls. Tests can make window creation or notifications fail on demand.
 */
#include "support/recording_shell.h"

#include <fmt/format.h>

namespace kd {

namespace {

std::unexpected<std::string> no_such_window(std::string_view label) {
  return std::unexpected(fmt::format("window `{}` not found", label));
}

}  // namespace

void RecordingShell::emit(std::string_view event, const nlohmann::json& payload) {
  std::lock_guard lock(mutex_);
  // Events are kept in the order they were emitted, each with its own copy of the payload.
  events_.push_back({std::string(event), payload});
}

std::expected<void, std::string> RecordingShell::notify(std::string_view title,
                                                        std::string_view body) {
  std::lock_guard lock(mutex_);
  // The notification is recorded before the injected error is checked, so a failed one still shows
  // up.
  notifications_.push_back({std::string(title), std::string(body)});
  if (notification_error_) return std::unexpected(*notification_error_);
  return {};
}

// Runs the work at once on the calling thread, so anything posted has finished before this
// returns; the lock is not held, so the work may call back into the shell.
void RecordingShell::post_to_main(std::function<void()> work) { work(); }

bool RecordingShell::has_window(std::string_view label) {
  std::lock_guard lock(mutex_);
  return windows_.contains(label);
}

std::expected<void, std::string> RecordingShell::create_window(const WindowSpec& spec) {
  std::lock_guard lock(mutex_);
  // Recorded before any check, so a refused creation still counts as a call.
  window_calls_.push_back({"create", spec.label});
  if (creation_error_) return std::unexpected(*creation_error_);
  // A duplicate label is refused, and the existing window is left unchanged.
  if (windows_.contains(spec.label)) {
    return std::unexpected(fmt::format("a window labelled `{}` already exists", spec.label));
  }
  // The window starts visible only if its spec says so.
  windows_.emplace(spec.label, Window{spec, spec.visible});
  return {};
}

bool RecordingShell::is_window_visible(std::string_view label) {
  std::lock_guard lock(mutex_);
  auto found = windows_.find(label);
  // An unknown label counts as hidden.
  return found != windows_.end() && found->second.visible;
}

std::expected<void, std::string> RecordingShell::show_window(std::string_view label) {
  std::lock_guard lock(mutex_);
  window_calls_.push_back({"show", std::string(label)});
  auto found = windows_.find(label);
  if (found == windows_.end()) return no_such_window(label);
  found->second.visible = true;
  return {};
}

std::expected<void, std::string> RecordingShell::hide_window(std::string_view label) {
  std::lock_guard lock(mutex_);
  window_calls_.push_back({"hide", std::string(label)});
  auto found = windows_.find(label);
  if (found == windows_.end()) return no_such_window(label);
  found->second.visible = false;
  return {};
}

void RecordingShell::unminimize_window(std::string_view label) {
  std::lock_guard lock(mutex_);
  // Only recorded; the window model has no minimised state to change.
  window_calls_.push_back({"unminimize", std::string(label)});
}

void RecordingShell::focus_window(std::string_view label) {
  std::lock_guard lock(mutex_);
  window_calls_.push_back({"focus", std::string(label)});
  // Focusing an unknown label is logged but leaves the focused window as it was.
  if (windows_.contains(label)) focused_ = std::string(label);
}

void RecordingShell::set_tray_tooltip(std::string_view text) {
  std::lock_guard lock(mutex_);
  tray_tooltip_ = text;
}

void RecordingShell::set_tray_item_text(std::string_view item_id, std::string_view text) {
  std::lock_guard lock(mutex_);
  // operator[] creates an entry on first use, so setting text on an unknown id adds that item.
  tray_items_[std::string(item_id)].text = text;
}

void RecordingShell::set_tray_item_enabled(std::string_view item_id, bool enabled) {
  std::lock_guard lock(mutex_);
  tray_items_[std::string(item_id)].enabled = enabled;
}

void RecordingShell::exit(int code) {
  std::lock_guard lock(mutex_);
  // Only the first exit code is kept; later calls do not change it.
  if (!exit_code_) exit_code_ = code;
}

void RecordingShell::fail_window_creation(std::optional<std::string> error) {
  std::lock_guard lock(mutex_);
  // Passing nullopt clears the injected failure.
  creation_error_ = std::move(error);
}

void RecordingShell::fail_notifications(std::optional<std::string> error) {
  std::lock_guard lock(mutex_);
  notification_error_ = std::move(error);
}

std::vector<RecordingShell::Event> RecordingShell::events() const {
  std::lock_guard lock(mutex_);
  return events_;
}

std::vector<RecordingShell::Event> RecordingShell::events_named(std::string_view name) const {
  std::lock_guard lock(mutex_);
  std::vector<Event> named;
  for (const auto& event : events_) {
    // Names must match exactly, and emission order is kept.
    if (event.name == name) named.push_back(event);
  }
  return named;
}

std::vector<RecordingShell::Notification> RecordingShell::notifications() const {
  std::lock_guard lock(mutex_);
  return notifications_;
}

std::optional<RecordingShell::Window> RecordingShell::window(std::string_view label) const {
  std::lock_guard lock(mutex_);
  auto found = windows_.find(label);
  if (found == windows_.end()) return std::nullopt;
  return found->second;
}

std::vector<RecordingShell::WindowCall> RecordingShell::window_calls() const {
  std::lock_guard lock(mutex_);
  return window_calls_;
}

std::optional<std::string> RecordingShell::focused_window() const {
  std::lock_guard lock(mutex_);
  return focused_;
}

std::string RecordingShell::tray_tooltip() const {
  std::lock_guard lock(mutex_);
  return tray_tooltip_;
}

std::string RecordingShell::tray_item_text(std::string_view item_id) const {
  std::lock_guard lock(mutex_);
  auto found = tray_items_.find(item_id);
  // An unknown item reads as empty text here and as disabled in tray_item_enabled.
  return found == tray_items_.end() ? std::string() : found->second.text;
}

bool RecordingShell::tray_item_enabled(std::string_view item_id) const {
  std::lock_guard lock(mutex_);
  auto found = tray_items_.find(item_id);
  return found != tray_items_.end() && found->second.enabled;
}

std::optional<int> RecordingShell::exit_code() const {
  std::lock_guard lock(mutex_);
  return exit_code_;
}

}  // namespace kd
