/*
 * Shows desktop notifications through libnotify, set up once in the constructor with the program's
 * name and an icon attached to each notification.
 */
#include "platform/gtk/notifier.h"

#include <libnotify/notify.h>

namespace kd::gtk {

Notifier::Notifier(std::string_view app_name, const RgbaImage& icon) {
  notify_init(std::string(app_name).c_str());
  // The pixbuf reads icon.rgba in place with no destroy function, so those bytes stay the
  // caller's.
  icon_.reset(gdk_pixbuf_new_from_data(icon.rgba.data(), GDK_COLORSPACE_RGB, TRUE, 8, icon.width,
                                       icon.height, icon.width * 4, nullptr, nullptr));
}

Notifier::~Notifier() {
  icon_.reset();
  notify_uninit();
}

std::expected<void, std::string> Notifier::notify(std::string_view title, std::string_view body) {
  // The mutex lets only one notification be built and shown at a time across threads.
  std::lock_guard lock(mutex_);
  GRef<NotifyNotification> notification(
      notify_notification_new(std::string(title).c_str(), std::string(body).c_str(), nullptr));
  if (icon_) notify_notification_set_image_from_pixbuf(notification.get(), icon_.get());
  g_autoptr(GError) error = nullptr;
  if (notify_notification_show(notification.get(), &error)) return {};
  return std::unexpected(
      std::string(error != nullptr ? error->message : "the notification was not shown"));
}

}  // namespace kd::gtk
