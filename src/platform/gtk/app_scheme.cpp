/*
 * Serves the app's own pages to WebKit through a custom URI scheme. register_app_scheme passes the
 * asset table as callback data, so the table must outlive the scheme's use. Each request is
 * checked against the app origin, its percent-decoded path is loaded from the table, and the body
 * goes back as a 200 response with the asset's MIME type. Any failure ends the request with a
 * not-found error that carries the message.
 */
#include "platform/gtk/app_scheme.h"

#include <fmt/format.h>

#include <string>

#include "platform/gtk/g_ref.h"

namespace kd::gtk {

namespace {

void fail_request(WebKitURISchemeRequest* request, std::string_view message) {
  g_autoptr(GError) error = g_error_new(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "%.*s",
                                        static_cast<int>(message.size()), message.data());
  webkit_uri_scheme_request_finish_error(request, error);
}

void answer_request(WebKitURISchemeRequest* request, gpointer user_data) {
  const auto& assets = *static_cast<const assets::AssetTable*>(user_data);
  std::string_view uri = webkit_uri_scheme_request_get_uri(request);
  if (!is_app_page(uri)) return fail_request(request, fmt::format("no page at {}", uri));

  g_autofree char* decoded =
      g_uri_unescape_string(webkit_uri_scheme_request_get_path(request), nullptr);
  // When the path cannot be unescaped, the raw path is loaded as it stands.
  const char* path = decoded != nullptr ? decoded : webkit_uri_scheme_request_get_path(request);
  auto asset = assets.load(path);
  if (!asset) return fail_request(request, asset.error().message());

  // The body moves to the heap, and the GBytes deletes it when its last reference goes, so the
  // data stays alive while the stream reads it.
  auto* body = new std::string(std::move(asset->body));
  g_autoptr(GBytes) bytes = g_bytes_new_with_free_func(
      body->data(), body->size(), [](gpointer text) { delete static_cast<std::string*>(text); },
      body);
  g_autoptr(GInputStream) stream = g_memory_input_stream_new_from_bytes(bytes);
  GRef<WebKitURISchemeResponse> response(
      webkit_uri_scheme_response_new(stream, static_cast<gint64>(g_bytes_get_size(bytes))));
  std::string mime(asset->mime_type);
  webkit_uri_scheme_response_set_content_type(response.get(), mime.c_str());
  webkit_uri_scheme_response_set_status(response.get(), 200, nullptr);
  webkit_uri_scheme_request_finish_with_response(request, response.get());
}

}  // namespace

void register_app_scheme(WebKitWebContext* context, const assets::AssetTable& assets) {
  // The const_cast only fits the gpointer parameter; answer_request reads the table through a
  // const reference.
  webkit_web_context_register_uri_scheme(context, APP_SCHEME, answer_request,
                                         const_cast<assets::AssetTable*>(&assets), nullptr);
  // A secure origin of its own: module scripts, local storage and fetch work as on https.
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, APP_SCHEME);
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, APP_SCHEME);
}

bool is_app_page(std::string_view uri) { return uri.starts_with(APP_ORIGIN_PREFIX); }

}  // namespace kd::gtk
