#pragma once

#include <webkit2/webkit2.h>

#include <filesystem>
#include <functional>

#include "platform/assets.h"
#include "platform/gtk/g_ref.h"

namespace kd::gtk {

// The one web context of the program: the app's own pages from the carried files, the pages'
// local storage kept under the data directory, and, only when the test harness asks for it,
// automation by WebDriver.
class WebContext {
 public:
  // The automation session drives the view this answers (the main window's).
  using AutomationView = std::function<WebKitWebView*()>;

  WebContext(const assets::AssetTable& assets, const std::filesystem::path& data_dir,
             const std::filesystem::path& cache_dir, bool automation, AutomationView view);
  WebContext(const WebContext&) = delete;
  WebContext& operator=(const WebContext&) = delete;

  WebKitWebContext* get() const { return context_.get(); }
  // Views of an automated run are made for the automation session to control.
  bool automation() const { return automation_; }

 private:
  bool automation_;
  AutomationView automation_view_;
  // Last, so that it goes first: the context's automation handler reads the view answerer.
  GRef<WebKitWebContext> context_;
};

// KICKDESK_AUTOMATION=1 in the environment: the end-to-end tests drive the program.
bool automation_requested();

}  // namespace kd::gtk
