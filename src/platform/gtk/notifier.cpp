#include "platform/gtk/notifier.h"

#include <libnotify/notify.h>

namespace kd::gtk {

Notifier::Notifier(std::string_view app_name, const RgbaImage& icon) {
  notify_init(std::string(app_name).c_str());
  icon_ = gdk_pixbuf_new_from_data(icon.rgba.data(), GDK_COLORSPACE_RGB, TRUE, 8, icon.width,
                                   icon.height, icon.width * 4, nullptr, nullptr);
}

Notifier::~Notifier() {
  if (icon_ != nullptr) g_object_unref(icon_);
  notify_uninit();
}

std::expected<void, std::string> Notifier::notify(std::string_view title, std::string_view body) {
  std::lock_guard lock(mutex_);
  NotifyNotification* notification =
      notify_notification_new(std::string(title).c_str(), std::string(body).c_str(), nullptr);
  if (icon_ != nullptr) notify_notification_set_image_from_pixbuf(notification, icon_);
  GError* error = nullptr;
  bool shown = notify_notification_show(notification, &error);
  g_object_unref(notification);
  if (shown) return {};
  std::string text = error != nullptr ? error->message : "the notification was not shown";
  g_clear_error(&error);
  return std::unexpected(text);
}

}  // namespace kd::gtk
