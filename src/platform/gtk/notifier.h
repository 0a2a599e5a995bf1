#pragma once

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <expected>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/gtk/g_ref.h"
#include "platform/rgba_image.h"

namespace kd::gtk {

// Desktop notifications through the session's notification daemon (libnotify). Safe to call from
// any thread.
class Notifier {
 public:
  Notifier(std::string_view app_name, const RgbaImage& icon);
  ~Notifier();
  Notifier(const Notifier&) = delete;
  Notifier& operator=(const Notifier&) = delete;

  // The error is the daemon's text when the notification could not be shown.
  std::expected<void, std::string> notify(std::string_view title, std::string_view body);

 private:
  std::mutex mutex_;
  GRef<GdkPixbuf> icon_;
};

}  // namespace kd::gtk
