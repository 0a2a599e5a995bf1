#include "platform/gtk/web_context.h"

#include <cstdlib>
#include <cstring>

#include "platform/gtk/app_scheme.h"

namespace kd::gtk {

namespace {

WebKitWebView* create_automation_view(WebKitAutomationSession*, gpointer user_data) {
  auto& view = *static_cast<WebContext::AutomationView*>(user_data);
  return view ? view() : nullptr;
}

void automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer user_data) {
  GRef<WebKitApplicationInfo, webkit_application_info_unref> info(webkit_application_info_new());
  webkit_application_info_set_name(info.get(), "kick_desk");
  webkit_automation_session_set_application_info(session, info.get());
  g_signal_connect(session, "create-web-view", G_CALLBACK(create_automation_view), user_data);
}

}  // namespace

bool automation_requested() {
  const char* value = std::getenv("KICKDESK_AUTOMATION");
  return value != nullptr && std::strcmp(value, "1") == 0;
}

WebContext::WebContext(const assets::AssetTable& assets, const std::filesystem::path& data_dir,
                       const std::filesystem::path& cache_dir, bool automation, AutomationView view)
    : automation_(automation), automation_view_(std::move(view)) {
  GRef<WebKitWebsiteDataManager> data(webkit_website_data_manager_new(
      "base-data-directory", data_dir.c_str(), "base-cache-directory", cache_dir.c_str(), nullptr));
  context_.reset(webkit_web_context_new_with_website_data_manager(data.get()));
  // The pages come from memory, but the teams' flags come from the flag service: without a cache
  // every page shown fetched each of its flags again and drew them as they came.
  webkit_web_context_set_cache_model(get(), WEBKIT_CACHE_MODEL_DOCUMENT_BROWSER);
  register_app_scheme(get(), assets);
  if (automation_) {
    webkit_web_context_set_automation_allowed(get(), TRUE);
    g_signal_connect(get(), "automation-started", G_CALLBACK(automation_started),
                     &automation_view_);
  }
}

}  // namespace kd::gtk
