#include "platform/bridge_script.h"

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
  // Events no listener has heard yet, in the order they came; the last few are enough.
  const unheard = [];
  const UNHEARD_KEPT = 32;
  let nextId = 1;
  const deliver = (event, payload) => {
    for (const handler of [...(listeners.get(event) ?? [])]) {
      try {
        handler(payload);
      } catch (error) {
        console.error(error);
      }
    }
  };
  const hearLate = () => {
    for (let i = 0; i < unheard.length; ) {
      const [event, payload] = unheard[i];
      if (listeners.get(event)?.size) {
        unheard.splice(i, 1);
        deliver(event, payload);
      } else {
        i++;
      }
    }
  };
  const bridge = {
    label: __LABEL__,
    flagService: __FLAG_SERVICE__,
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
      // After the caller's other registrations, so that kept events arrive in their order.
      if (unheard.some(([name]) => name === event)) queueMicrotask(hearLate);
      return () => handlers.delete(entry);
    },
    __resolve(id, ok, value) {
      const call = pending.get(id);
      if (!call) return;
      pending.delete(id);
      (ok ? call.resolve : call.reject)(value);
    },
    __event(event, payload) {
      if (listeners.get(event)?.size) {
        deliver(event, payload);
        return;
      }
      unheard.push([event, payload]);
      if (unheard.length > UNHEARD_KEPT) unheard.shift();
    },
  };
  Object.defineProperty(window, "__KICKDESK__", { value: Object.freeze(bridge) });
  channel.postMessage(__READY__);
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

// The page's theme-color tag, once the page is parsed, and each change of its colour (the page's
// theme): the window shows that colour where the page has not drawn, as when it is shown again.
// Only the tag is watched, so the page's other changes cost nothing.
constexpr std::string_view THEME_COLOUR_REPORT = R"JS((() => {
  const channel = window.webkit.messageHandlers.kickdesk;
  document.addEventListener("DOMContentLoaded", () => {
    const tag = document.head.querySelector('meta[name="theme-color"]');
    if (!tag) return;
    const report = () => channel.postMessage(__THEME_COLOUR__ + tag.content);
    report();
    new MutationObserver(report).observe(tag, { attributes: true, attributeFilter: ["content"] });
  }, { once: true });
})();
)JS";

std::string js_value(const nlohmann::basic_json<nlohmann::ordered_map>& value) {
  return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string js_value(const nlohmann::json& value) {
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

std::string page_script(std::string_view label, std::string_view flag_service) {
  std::string bridge(BRIDGE);
  bridge.replace(bridge.find("__LABEL__"), 9, js_value(nlohmann::json(std::string(label))));
  bridge.replace(bridge.find("__FLAG_SERVICE__"), 16,
                 js_value(nlohmann::json(std::string(flag_service))));
  bridge.replace(bridge.find("__READY__"), 9,
                 js_value(nlohmann::json(std::string(BRIDGE_READY_MESSAGE))));
  std::string theme_colour(THEME_COLOUR_REPORT);
  theme_colour.replace(theme_colour.find("__THEME_COLOUR__"), 16,
                       js_value(nlohmann::json(std::string(THEME_COLOUR_MESSAGE))));
  return bridge + std::string(OPENER_RULE) + theme_colour;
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
