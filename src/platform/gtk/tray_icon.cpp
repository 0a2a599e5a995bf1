/*
 * Publishes a tray icon as a StatusNotifierItem object on the session bus with a dbusmenu menu
 * beside it. create checks the image, registers the object, builds the menu, then owns a unique
 * bus name and watches for the watcher; Impl keeps all of it and is the user data of every
 * callback. The item registers with the watcher when the name is owned and the watcher is present,
 * on whichever callback completes that pair. Hosts read properties and call methods, which reach
 * the handlers as clicks; menu activations reach them by entry id.
 */
#include "platform/gtk/tray_icon.h"

#include <fmt/format.h>
#include <gio/gio.h>
#include <libdbusmenu-glib/client.h>
#include <libdbusmenu-glib/menuitem.h>
#include <libdbusmenu-glib/server.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <map>
#include <vector>

#include "platform/gtk/g_ref.h"

namespace kd::gtk {
namespace {

// The object paths the item and its menu are served at; the Menu property points hosts to
// MENU_PATH.
constexpr const char* ITEM_PATH = "/StatusNotifierItem";
constexpr const char* MENU_PATH = "/MenuBar";
constexpr const char* ITEM_INTERFACE = "org.kde.StatusNotifierItem";
constexpr const char* WATCHER_NAME = "org.kde.StatusNotifierWatcher";
constexpr const char* WATCHER_PATH = "/StatusNotifierWatcher";
constexpr int WATCHER_CALL_TIMEOUT_MS = 5000;

// The interface served at ITEM_PATH; create registers its first and only interface, and property
// answers the reads it declares.
constexpr const char* ITEM_INTROSPECTION = R"xml(
<node>
  <interface name="org.kde.StatusNotifierItem">
    <property name="Category" type="s" access="read"/>
    <property name="Id" type="s" access="read"/>
    <property name="Title" type="s" access="read"/>
    <property name="Status" type="s" access="read"/>
    <property name="WindowId" type="i" access="read"/>
    <property name="IconThemePath" type="s" access="read"/>
    <property name="IconName" type="s" access="read"/>
    <property name="IconPixmap" type="a(iiay)" access="read"/>
    <property name="OverlayIconName" type="s" access="read"/>
    <property name="OverlayIconPixmap" type="a(iiay)" access="read"/>
    <property name="AttentionIconName" type="s" access="read"/>
    <property name="AttentionIconPixmap" type="a(iiay)" access="read"/>
    <property name="AttentionMovieName" type="s" access="read"/>
    <property name="ToolTip" type="(sa(iiay)ss)" access="read"/>
    <property name="ItemIsMenu" type="b" access="read"/>
    <property name="Menu" type="o" access="read"/>
    <method name="ContextMenu"><arg name="x" type="i" direction="in"/><arg name="y" type="i" direction="in"/></method>
    <method name="Activate"><arg name="x" type="i" direction="in"/><arg name="y" type="i" direction="in"/></method>
    <method name="SecondaryActivate"><arg name="x" type="i" direction="in"/><arg name="y" type="i" direction="in"/></method>
    <method name="Scroll"><arg name="delta" type="i" direction="in"/><arg name="orientation" type="s" direction="in"/></method>
    <signal name="NewTitle"/>
    <signal name="NewIcon"/>
    <signal name="NewAttentionIcon"/>
    <signal name="NewOverlayIcon"/>
    <signal name="NewToolTip"/>
    <signal name="NewStatus"><arg name="status" type="s"/></signal>
  </interface>
</node>)xml";

// Pixmaps on the bus are ARGB32 in network byte order.
std::vector<std::uint8_t> to_argb(std::span<const std::uint8_t> rgba) {
  // Each 4-byte pixel moves its alpha to the front: bytes 10, 20, 30, 255 become 255, 10, 20, 30.
  // A trailing part shorter than 4 bytes stays zero.
  std::vector<std::uint8_t> argb(rgba.size());
  for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
    argb[i] = rgba[i + 3];
    argb[i + 1] = rgba[i];
    argb[i + 2] = rgba[i + 1];
    argb[i + 3] = rgba[i + 2];
  }
  return argb;
}

// Gives the error's text, or a fallback when there is none, and frees the error.
std::string take_error(GError* error) {
  std::string text = error != nullptr ? error->message : "unknown error";
  g_clear_error(&error);
  return text;
}

}  // namespace

// One menu entry's signal data: the Impl whose handlers it calls, its id and its item; it lives in
// Impl::entries, whose map nodes do not move, so the pointer given to the signal stays valid.
struct MenuEntry {
  TrayIcon::Impl* owner;
  std::string id;
  DbusmenuMenuitem* item;
};

// All state of one tray icon, kept behind a pointer so GLib and dbusmenu callbacks can reach it as
// user data for its whole life.
struct TrayIcon::Impl {
  std::string id;
  std::string title;
  std::string tooltip;
  int icon_width = 0;
  int icon_height = 0;
  std::vector<std::uint8_t> icon_argb;
  TrayIconHandlers handlers;

  GRef<GDBusConnection> connection;
  GRef<GDBusNodeInfo, g_dbus_node_info_unref> node;
  guint object_id = 0;
  guint name_id = 0;
  guint watch_id = 0;
  std::string bus_name;
  // name_acquired and watcher_present are set and cleared by the bus callbacks and together gate
  // register_with_watcher.
  bool name_acquired = false;
  bool watcher_present = false;

  // Released in the reverse order: the server, the root, then our own reference to each entry.
  std::vector<GRef<DbusmenuMenuitem>> items;
  GRef<DbusmenuMenuitem> menu_root;
  GRef<DbusmenuServer> menu_server;
  std::map<std::string, MenuEntry, std::less<>> entries;

  // Stops the name watch, drops the name and unregisters the object before any member is
  // destroyed.
  ~Impl() {
    if (watch_id != 0) g_bus_unwatch_name(watch_id);
    if (name_id != 0) g_bus_unown_name(name_id);
    if (object_id != 0) g_dbus_connection_unregister_object(connection.get(), object_id);
  }

  // The icon as a one-element array of (width, height, ARGB bytes), the form IconPixmap declares.
  GVariant* pixmap() const {
    GVariantBuilder builder;
    g_variant_builder_init(&builder, G_VARIANT_TYPE("a(iiay)"));
    GVariant* bytes = g_variant_new_fixed_array(G_VARIANT_TYPE_BYTE, icon_argb.data(),
                                                icon_argb.size(), sizeof(std::uint8_t));
    g_variant_builder_add(&builder, "(ii@ay)", icon_width, icon_height, bytes);
    return g_variant_builder_end(&builder);
  }

  // An empty pixmap array, used for the overlay and attention icons and the tooltip's icon.
  static GVariant* no_pixmap() { return g_variant_new_array(G_VARIANT_TYPE("(iiay)"), nullptr, 0); }

  // Answers each declared property with a fresh value; unknown names give null, which
  // on_get_property turns into an unknown-property error. The tooltip carries only its title text,
  // with empty icon name and description and no image.
  GVariant* property(const char* name) const {
    const std::string_view key = name;
    if (key == "Category") return g_variant_new_string("ApplicationStatus");
    if (key == "Id") return g_variant_new_string(id.c_str());
    if (key == "Title") return g_variant_new_string(title.c_str());
    if (key == "Status") return g_variant_new_string("Active");
    if (key == "WindowId") return g_variant_new_int32(0);
    if (key == "IconPixmap") return pixmap();
    if (key == "OverlayIconPixmap" || key == "AttentionIconPixmap") return no_pixmap();
    if (key == "IconThemePath" || key == "IconName" || key == "OverlayIconName" ||
        key == "AttentionIconName" || key == "AttentionMovieName")
      return g_variant_new_string("");
    if (key == "ToolTip")
      return g_variant_new("(s@a(iiay)ss)", "", no_pixmap(), tooltip.c_str(), "");
    if (key == "ItemIsMenu") return g_variant_new_boolean(FALSE);
    if (key == "Menu") return g_variant_new_object_path(MENU_PATH);
    return nullptr;
  }

  // Activate is a left click, SecondaryActivate a middle click and ContextMenu a right click;
  // Scroll and unknown methods call no handler, and nothing is done without a handler.
  void icon_event(std::string_view method) {
    if (!handlers.on_icon_event) return;
    TrayIconEvent event;
    if (method == "Activate") {
      event.button = MouseButton::Left;
    } else if (method == "SecondaryActivate") {
      event.button = MouseButton::Middle;
    } else if (method == "ContextMenu") {
      event.button = MouseButton::Right;
    } else {
      return;
    }
    handlers.on_icon_event(event);
  }

  // Sent without waiting for a reply, with no callback.
  void register_with_watcher() {
    if (!name_acquired || !watcher_present) return;
    // A host that refuses the item leaves the icon unseen; the program goes on without it.
    g_dbus_connection_call(connection.get(), WATCHER_NAME, WATCHER_PATH, WATCHER_NAME,
                           "RegisterStatusNotifierItem", g_variant_new("(s)", bus_name.c_str()),
                           nullptr, G_DBUS_CALL_FLAGS_NONE, WATCHER_CALL_TIMEOUT_MS, nullptr,
                           nullptr, nullptr);
  }

  // Emitted with no destination from ITEM_PATH, telling hosts to read the property again.
  void emit_item_signal(const char* signal) {
    g_dbus_connection_emit_signal(connection.get(), nullptr, ITEM_PATH, ITEM_INTERFACE, signal,
                                  nullptr, nullptr);
  }
};

namespace {

// Every method, Scroll included, gets an empty reply.
void on_method_call(GDBusConnection*, const char*, const char*, const char*, const char* method,
                    GVariant*, GDBusMethodInvocation* invocation, gpointer data) {
  auto* impl = static_cast<TrayIcon::Impl*>(data);
  // Answer first: the handler may show windows or end the process.
  g_dbus_method_invocation_return_value(invocation, nullptr);
  impl->icon_event(method);
}

GVariant* on_get_property(GDBusConnection*, const char*, const char*, const char*, const char* name,
                          GError** error, gpointer data) {
  GVariant* value = static_cast<TrayIcon::Impl*>(data)->property(name);
  if (value == nullptr)
    g_set_error(error, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_PROPERTY, "no property %s", name);
  return value;
}

// No property is writable, so there is no set_property handler.
const GDBusInterfaceVTable ITEM_VTABLE = {on_method_call, on_get_property, nullptr, {}};

// The name is owned now; registration follows if the watcher is already there.
void on_name_acquired(GDBusConnection*, const char*, gpointer data) {
  auto* impl = static_cast<TrayIcon::Impl*>(data);
  impl->name_acquired = true;
  impl->register_with_watcher();
}

// Losing the name stops further registrations until it is acquired again.
void on_name_lost(GDBusConnection*, const char*, gpointer data) {
  static_cast<TrayIcon::Impl*>(data)->name_acquired = false;
}

// A watcher that appears, first or again, gets the item registered once the name is owned.
void on_watcher_appeared(GDBusConnection*, const char*, const char*, gpointer data) {
  auto* impl = static_cast<TrayIcon::Impl*>(data);
  impl->watcher_present = true;
  impl->register_with_watcher();
}

void on_watcher_vanished(GDBusConnection*, const char*, gpointer data) {
  static_cast<TrayIcon::Impl*>(data)->watcher_present = false;
}

// A menu choice reaches on_menu_event with the entry's id, if that handler is set.
void on_item_activated(DbusmenuMenuitem*, guint, gpointer data) {
  auto* entry = static_cast<MenuEntry*>(data);
  if (entry->owner->handlers.on_menu_event) entry->owner->handlers.on_menu_event(entry->id);
}

// The process id and a counter make each icon's name unique: the first icon of process 4242 is
// org.kde.StatusNotifierItem-4242-1.
std::string unique_item_name() {
  static std::atomic<int> counter = 0;
  return fmt::format("org.kde.StatusNotifierItem-{}-{}", getpid(), ++counter);
}

}  // namespace

TrayIcon::TrayIcon(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
TrayIcon::~TrayIcon() = default;

std::expected<std::unique_ptr<TrayIcon>, std::string> TrayIcon::create(
    std::string_view id, std::string_view title, const RgbaImage& icon, std::string_view tooltip,
    std::span<const TrayMenuItem> menu, TrayIconHandlers handlers) {
  // The image must be width*height*4 bytes, so 16x16 needs 1024; anything else, or a size of zero,
  // fails before any bus work.
  if (icon.width <= 0 || icon.height <= 0 ||
      icon.rgba.size() != static_cast<std::size_t>(icon.width) * icon.height * 4)
    return std::unexpected(
        fmt::format("tray icon image is not {}x{} RGBA", icon.width, icon.height));

  auto impl = std::make_unique<Impl>();
  impl->id = id;
  impl->title = title;
  impl->tooltip = tooltip;
  impl->icon_width = icon.width;
  impl->icon_height = icon.height;
  impl->icon_argb = to_argb(icon.rgba);
  impl->handlers = std::move(handlers);

  // Each failing step below returns at once; the partly built Impl is then destroyed, which
  // unregisters the object if it was registered.
  GError* error = nullptr;
  impl->connection.reset(g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error));
  if (!impl->connection) return std::unexpected("tray icon: no session bus: " + take_error(error));
  impl->node.reset(g_dbus_node_info_new_for_xml(ITEM_INTROSPECTION, &error));
  if (!impl->node) return std::unexpected("tray icon: " + take_error(error));
  impl->object_id = g_dbus_connection_register_object(impl->connection.get(), ITEM_PATH,
                                                      impl->node->interfaces[0], &ITEM_VTABLE,
                                                      impl.get(), nullptr, &error);
  if (impl->object_id == 0) return std::unexpected("tray icon: " + take_error(error));

  impl->menu_root.reset(dbusmenu_menuitem_new());
  for (const TrayMenuItem& entry : menu) {
    // items keeps a reference to every item, separators included, for the life of the icon.
    DbusmenuMenuitem* item = impl->items.emplace_back(dbusmenu_menuitem_new()).get();
    // Separators get no entry, so they neither fire handlers nor answer the setters.
    if (entry.is_separator()) {
      dbusmenu_menuitem_property_set(item, DBUSMENU_MENUITEM_PROP_TYPE,
                                     DBUSMENU_CLIENT_TYPES_SEPARATOR);
    } else {
      dbusmenu_menuitem_property_set(item, DBUSMENU_MENUITEM_PROP_LABEL,
                                     std::string(entry.text).c_str());
      dbusmenu_menuitem_property_set_bool(item, DBUSMENU_MENUITEM_PROP_ENABLED, entry.enabled);
      auto [slot, inserted] = impl->entries.emplace(
          std::string(entry.id), MenuEntry{impl.get(), std::string(entry.id), item});
      // A repeated id fails the whole creation, since the setters and the menu handler find
      // entries by id.
      if (!inserted) return std::unexpected(fmt::format("tray menu: duplicate entry {}", entry.id));
      g_signal_connect(item, DBUSMENU_MENUITEM_SIGNAL_ITEM_ACTIVATED, G_CALLBACK(on_item_activated),
                       &slot->second);
    }
    dbusmenu_menuitem_child_append(impl->menu_root.get(), item);
  }
  // The menu is served only once all its items are built and attached to the root.
  impl->menu_server.reset(dbusmenu_server_new(MENU_PATH));
  dbusmenu_server_set_root(impl->menu_server.get(), impl->menu_root.get());

  // Owning the name and watching for the watcher both answer later through the main loop, so
  // registration happens after create returns.
  impl->bus_name = unique_item_name();
  impl->name_id = g_bus_own_name_on_connection(impl->connection.get(), impl->bus_name.c_str(),
                                               G_BUS_NAME_OWNER_FLAGS_NONE, on_name_acquired,
                                               on_name_lost, impl.get(), nullptr);
  impl->watch_id = g_bus_watch_name_on_connection(
      impl->connection.get(), WATCHER_NAME, G_BUS_NAME_WATCHER_FLAGS_NONE, on_watcher_appeared,
      on_watcher_vanished, impl.get(), nullptr);
  return std::unique_ptr<TrayIcon>(new TrayIcon(std::move(impl)));
}

const std::string& TrayIcon::id() const { return impl_->id; }

// Only the stored text changes; NewToolTip makes hosts read ToolTip again.
void TrayIcon::set_tooltip(std::string_view text) {
  impl_->tooltip = text;
  impl_->emit_item_signal("NewToolTip");
}

// Unknown ids, separators among them, are ignored.
void TrayIcon::set_item_text(std::string_view item_id, std::string_view text) {
  auto found = impl_->entries.find(item_id);
  if (found == impl_->entries.end()) return;
  dbusmenu_menuitem_property_set(found->second.item, DBUSMENU_MENUITEM_PROP_LABEL,
                                 std::string(text).c_str());
}

void TrayIcon::set_item_enabled(std::string_view item_id, bool enabled) {
  auto found = impl_->entries.find(item_id);
  if (found == impl_->entries.end()) return;
  dbusmenu_menuitem_property_set_bool(found->second.item, DBUSMENU_MENUITEM_PROP_ENABLED, enabled);
}

}  // namespace kd::gtk
