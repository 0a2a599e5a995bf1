/*
 * Gives the rest of the program the desktop clipboard as two callbacks: writing sets the text at
 * once with its length, and reading asks GTK and answers later through on_text.
 */
#include "platform/gtk/clipboard.h"

#include <gtk/gtk.h>

#include <memory>

namespace kd::gtk {

namespace {

using TextAnswer = std::function<void(std::optional<std::string>)>;

GtkClipboard* clipboard() { return gtk_clipboard_get(GDK_SELECTION_CLIPBOARD); }

// Takes back the callback boxed in read_text, so it is freed after its one call; null text, as
// when the clipboard holds no text, answers nullopt.
void on_text(GtkClipboard*, const gchar* text, gpointer data) {
  std::unique_ptr<TextAnswer> done(static_cast<TextAnswer*>(data));
  (*done)(text ? std::optional<std::string>(text) : std::nullopt);
}

}  // namespace

ClipboardAccess desktop_clipboard() {
  return {
      .write_text =
          [](const std::string& text) {
            gtk_clipboard_set_text(clipboard(), text.data(), static_cast<gint>(text.size()));
          },
      .read_text =
          [](TextAnswer done) {
            // Another program's selection arrives later, from the main loop.
            gtk_clipboard_request_text(clipboard(), on_text, new TextAnswer(std::move(done)));
          },
  };
}

}  // namespace kd::gtk
