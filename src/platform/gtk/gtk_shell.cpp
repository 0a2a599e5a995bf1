/*
 * Keeps the program's web windows in a map by label and carries work from any thread onto the GTK
 * main loop. Calls that need an answer go through on_main, which runs at once on the main thread
 * and otherwise posts a packaged task and blocks on its future; calls that need none only post.
 * Pages reach the bridge through receive, and answers and events come back as scripts run in
 * whichever windows are still present when the posted work runs.
 */
#include "platform/gtk/gtk_shell.h"

#include <fmt/format.h>

#include <future>

#include "platform/bridge_script.h"

namespace kd::gtk {

namespace {

constexpr std::string_view WINDOW_RESIZED_EVENT = "window-resized";

std::unexpected<std::string> no_window(std::string_view label) {
  return std::unexpected(fmt::format("no window labelled `{}`", label));
}

}  // namespace

GtkShell::GtkShell(const WebContext& context, Notifier& notifier)
    : context_(context), notifier_(notifier), main_thread_(std::this_thread::get_id()) {}

GtkShell::~GtkShell() = default;

template <class Work>
auto GtkShell::on_main(Work&& work) -> decltype(work()) {
  // Running directly on the main thread is required: posting and then waiting there would block
  // the very loop that has to run the task.
  if (std::this_thread::get_id() == main_thread_) return work();
  std::packaged_task<decltype(work())()> task(std::forward<Work>(work));
  auto result = task.get_future();
  // Capturing the task by reference holds because this thread waits on the future until the task
  // has run; an exception thrown by the work is rethrown by get.
  post_to_main([&task] { task(); });
  return result.get();
}

WebWindow* GtkShell::find(std::string_view label) const {
  auto found = windows_.find(label);
  return found == windows_.end() ? nullptr : found->second.get();
}

WebKitWebView* GtkShell::window_view(std::string_view label) const {
  WebWindow* window = find(label);
  return window != nullptr ? window->view() : nullptr;
}

void GtkShell::receive(const std::string& label, std::string_view message) {
  // Before connect_bridge the message is dropped with no answer.
  if (bridge_ == nullptr) return;
  // The bridge gets a maker of answer callbacks: for call id N it returns one that builds the
  // answer script on the answering thread and posts it to this label's window, skipped if that
  // window has gone meanwhile.
  bridge_->receive(label, message, [this, label](std::uint64_t id) -> PageAnswer {
    return [this, label, id](bool ok, nlohmann::ordered_json value) {
      post_to_main([this, label, script = answer_script(id, ok, value)] {
        if (WebWindow* window = find(label)) window->run_script(script);
      });
    };
  });
}

void GtkShell::emit(std::string_view event, const nlohmann::json& payload) {
  // The script is built once on the calling thread and run in every window present when the main
  // loop reaches it.
  post_to_main([this, script = event_script(event, payload)] {
    for (auto& [label, window] : windows_) window->run_script(script);
  });
}

std::expected<void, std::string> GtkShell::notify(std::string_view title, std::string_view body) {
  return notifier_.notify(title, body);
}

void GtkShell::post_to_main(std::function<void()> work) {
  // Each work item is boxed on the heap; returning G_SOURCE_REMOVE makes the source run once,
  // after which GLib calls the destroy function that deletes the box.
  g_idle_add_full(
      G_PRIORITY_DEFAULT,
      [](gpointer data) -> gboolean {
        (*static_cast<std::function<void()>*>(data))();
        return G_SOURCE_REMOVE;
      },
      new std::function<void()>(std::move(work)),
      [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
}

bool GtkShell::has_window(std::string_view label) {
  return on_main([&] { return find(label) != nullptr; });
}

std::expected<void, std::string> GtkShell::create_window(const WindowSpec& spec) {
  return on_main([&]() -> std::expected<void, std::string> {
    // Labels are unique; a second window with the same label is refused.
    if (find(spec.label) != nullptr) {
      return std::unexpected(fmt::format("a window labelled `{}` already exists", spec.label));
    }
    std::string label = spec.label;
    WebWindow::Handlers handlers{
        [this, label](std::string_view message) { receive(label, message); },
        [this, label] {
          // The resize event goes only to the window that was resized, with a null payload.
          if (WebWindow* window = find(label)) {
            window->run_script(event_script(WINDOW_RESIZED_EVENT, nullptr));
          }
        },
        // Only automation closes a view; the window goes with it, after the signal is done.
        [this, label] { post_to_main([this, label] { windows_.erase(label); }); }};
    windows_.emplace(label, std::make_unique<WebWindow>(context_, spec, std::move(handlers)));
    return {};
  });
}

bool GtkShell::is_window_visible(std::string_view label) {
  return on_main([&] {
    WebWindow* window = find(label);
    return window != nullptr && window->visible();
  });
}

std::expected<void, std::string> GtkShell::show_window(std::string_view label) {
  return on_main([&]() -> std::expected<void, std::string> {
    WebWindow* window = find(label);
    if (window == nullptr) return no_window(label);
    window->show();
    return {};
  });
}

std::expected<void, std::string> GtkShell::hide_window(std::string_view label) {
  return on_main([&]() -> std::expected<void, std::string> {
    WebWindow* window = find(label);
    if (window == nullptr) return no_window(label);
    window->hide();
    return {};
  });
}

void GtkShell::unminimize_window(std::string_view label) {
  // Posted without waiting; the label is copied because the viewed text may not outlive the call.
  post_to_main([this, label = std::string(label)] {
    if (WebWindow* window = find(label)) window->unminimize();
  });
}

void GtkShell::focus_window(std::string_view label) {
  post_to_main([this, label = std::string(label)] {
    if (WebWindow* window = find(label)) window->focus();
  });
}

void GtkShell::set_tray_tooltip(std::string_view text) {
  post_to_main([this, text = std::string(text)] {
    if (tray_) tray_->set_tooltip(text);
  });
}

void GtkShell::set_tray_item_text(std::string_view item_id, std::string_view text) {
  post_to_main([this, item_id = std::string(item_id), text = std::string(text)] {
    if (tray_) tray_->set_item_text(item_id, text);
  });
}

void GtkShell::set_tray_item_enabled(std::string_view item_id, bool enabled) {
  post_to_main([this, item_id = std::string(item_id), enabled] {
    if (tray_) tray_->set_item_enabled(item_id, enabled);
  });
}

void GtkShell::exit(int code) {
  post_to_main([this, code] {
    exit_code_ = code;
    gtk_main_quit();
  });
}

// These act on the calling thread without going through on_main; an unknown label is ignored.
void GtkShell::minimize(std::string_view label) {
  if (WebWindow* window = find(label)) window->minimize();
}

void GtkShell::maximize(std::string_view label) {
  if (WebWindow* window = find(label)) window->maximize();
}

void GtkShell::toggle_maximize(std::string_view label) {
  if (WebWindow* window = find(label)) window->toggle_maximize();
}

bool GtkShell::is_maximized(std::string_view label) {
  WebWindow* window = find(label);
  return window != nullptr && window->maximized();
}

void GtkShell::start_dragging(std::string_view label) {
  if (WebWindow* window = find(label)) window->start_dragging();
}

void GtkShell::request_close(std::string_view label) {
  // The same rule as every close request: the window is hidden, never destroyed.
  if (WebWindow* window = find(label)) window->hide();
}

}  // namespace kd::gtk
