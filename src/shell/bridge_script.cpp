#include "shell/bridge_script.h"

#include <fmt/format.h>

namespace kd {

namespace {

// Defines window.__KICKDESK__ once per page. Calls go out as JSON texts and come back through
// __resolve; events arrive through __event.
constexpr std::string_view BRIDGE = R"JS((() => {
  if (window.__KICKDESK__) return;
  const channel = window.webkit.messageHandlers.kickdesk;
  const pending = new Map();
  const listeners = new Map();
  let nextId = 1;
  const bridge = {
    label: __LABEL__,
    invoke(cmd, args) {
      return new Promise((resolve, reject) => {
        const id = nextId++;
        pending.set(id, { resolve, reject });
        try {
          channel.postMessage(JSON.stringify({ id, cmd: String(cmd), args: args ?? {} }));
        } catch (error) {
          pending.delete(id);
          reject(String(error));
        }
      });
    },
    listen(event, handler) {
      let handlers = listeners.get(event);
      if (!handlers) listeners.set(event, (handlers = new Set()));
      const entry = (payload) => handler(payload);
      handlers.add(entry);
      return () => handlers.delete(entry);
    },
    __resolve(id, ok, value) {
      const call = pending.get(id);
      if (!call) return;
      pending.delete(id);
      (ok ? call.resolve : call.reject)(value);
    },
    __event(event, payload) {
      for (const handler of [...(listeners.get(event) ?? [])]) {
        try {
          handler(payload);
        } catch (error) {
          console.error(error);
        }
      }
    },
  };
  Object.defineProperty(window, "__KICKDESK__", { value: Object.freeze(bridge) });
})();
)JS";

// A primary-button click that no page handler cancelled, without Meta or Alt, on a link that
// opens a new window (target "_blank", or Ctrl or Shift held) to a web, mail or telephone
// address: the system's default handler opens it instead of the web view. The listener sits on
// the window, so page handlers have run before it.
constexpr std::string_view OPENER_RULE = R"JS((() => {
  const OPENED = ["http:", "https:", "mailto:", "tel:"];
  window.addEventListener("click", (event) => {
    if (event.defaultPrevented || event.button !== 0 || event.metaKey || event.altKey) return;
    const link = event.composedPath().find((node) => node instanceof HTMLAnchorElement && node.href);
    if (!link) return;
    if (link.target !== "_blank" && !event.ctrlKey && !event.shiftKey) return;
    let url;
    try {
      url = new URL(link.href, window.location.href);
    } catch {
      return;
    }
    if (!OPENED.includes(url.protocol)) return;
    event.preventDefault();
    window.__KICKDESK__.invoke("opener|open_url", { url: url.href }).catch(() => {});
  });
})();
)JS";

std::string js_value(const nlohmann::basic_json<nlohmann::ordered_map>& value) {
  return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string js_value(const nlohmann::json& value) {
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

std::string page_script(std::string_view label) {
  std::string bridge(BRIDGE);
  bridge.replace(bridge.find("__LABEL__"), 9, js_value(nlohmann::json(std::string(label))));
  return bridge + std::string(OPENER_RULE);
}

std::string answer_script(std::uint64_t id, bool ok, const nlohmann::ordered_json& value) {
  return fmt::format("window.__KICKDESK__.__resolve({}, {}, {});", id, ok ? "true" : "false",
                     js_value(value));
}

std::string event_script(std::string_view event, const nlohmann::json& payload) {
  // A page still loading, or not the app's own, has no bridge and so no listener to tell.
  return fmt::format("window.__KICKDESK__?.__event({}, {});",
                     js_value(nlohmann::json(std::string(event))), js_value(payload));
}

}  // namespace kd
