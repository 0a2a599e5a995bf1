#pragma once

#include <expected>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/rgba_image.h"
#include "platform/tray_icon_event.h"
#include "platform/tray_menu.h"

namespace kd::gtk {

struct TrayIconHandlers {
  std::function<void(const TrayIconEvent&)> on_icon_event;
  std::function<void(std::string_view item_id)> on_menu_event;
};

// The tray icon: a StatusNotifierItem on the session bus, with its menu exported through
// dbusmenu. It registers with the tray host now and whenever a host appears later. Activate is a
// left click, SecondaryActivate a middle click, ContextMenu a right click; the host opens the
// menu itself. Create, change and destroy it on the main thread.
class TrayIcon {
 public:
  // The title is the item's name for the host; the tooltip its first hover text.
  static std::expected<std::unique_ptr<TrayIcon>, std::string> create(
      std::string_view id, std::string_view title, const RgbaImage& icon, std::string_view tooltip,
      std::span<const TrayMenuItem> menu, TrayIconHandlers handlers);
  ~TrayIcon();
  TrayIcon(const TrayIcon&) = delete;
  TrayIcon& operator=(const TrayIcon&) = delete;

  const std::string& id() const;
  void set_tooltip(std::string_view text);
  // Unknown ids are ignored.
  void set_item_text(std::string_view item_id, std::string_view text);
  void set_item_enabled(std::string_view item_id, bool enabled);

  struct Impl;

 private:
  explicit TrayIcon(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace kd::gtk
