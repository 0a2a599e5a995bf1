/*
 * Reads, writes and removes secrets in the Secret Service through libsecret, driving each
 * asynchronous call to completion on a private main context. Each public call takes the mutex,
 * builds an Operation whose deadline cancels its cancellable, reuses or opens the cached service
 * connection, then runs one libsecret step through Operation::run, which iterates the context
 * until that step's PendingStep holds a result. Entries are matched by the schema's service and
 * account attributes. When a finish call reports an error, the cached connection is dropped so the
 * next call opens a new one; the first deadline cut-off is logged once per store.
 */
#include "config/libsecret_store.h"

#include <fmt/format.h>
#include <libsecret/secret.h>

#include <atomic>

#include "core/error.h"
#include "util/log.h"
#include "util/paths.h"

namespace kd {

namespace {

// Built once on first use; the attribute with a null name ends the attribute list.
const SecretSchema* kickdesk_schema() {
  static const SecretSchema schema = {
      APP_IDENTIFIER,
      SECRET_SCHEMA_NONE,
      {{"service", SECRET_SCHEMA_ATTRIBUTE_STRING},
       {"account", SECRET_SCHEMA_ATTRIBUTE_STRING},
       {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
  };
  return &schema;
}

// service = the application identifier, account = the entry's name.
class Attributes {
 public:
  // The table keeps the pointers without copying or freeing them; account_ is declared before
  // table_, so the copy exists before its data pointer is inserted and lives as long as the table.
  explicit Attributes(std::string_view account)
      : account_(account), table_(g_hash_table_new(g_str_hash, g_str_equal)) {
    g_hash_table_insert(table_, const_cast<char*>("service"), const_cast<char*>(APP_IDENTIFIER));
    g_hash_table_insert(table_, const_cast<char*>("account"), account_.data());
  }
  ~Attributes() { g_hash_table_unref(table_); }
  Attributes(const Attributes&) = delete;
  Attributes& operator=(const Attributes&) = delete;
  GHashTable* table() const { return table_; }

 private:
  std::string account_;
  GHashTable* table_;
};

// Takes ownership of the error: the message is copied out before g_clear_error frees it, and a
// null error gives "unknown error".
std::string take_message(GError* error) {
  std::string message = error != nullptr ? error->message : "unknown error";
  g_clear_error(&error);
  return message;
}

// The result of one asynchronous step. The callback may come after the caller gave up waiting;
// the step then frees itself when it finally arrives.
struct PendingStep {
  GAsyncResult* result = nullptr;
  bool abandoned = false;

  // Runs on the private context: an abandoned step deletes itself here, otherwise the result is
  // referenced so it stays valid after the callback returns and run can hand it on.
  static void on_ready(GObject*, GAsyncResult* result, gpointer data) {
    auto* step = static_cast<PendingStep*>(data);
    if (step->abandoned) {
      delete step;
      return;
    }
    step->result = G_ASYNC_RESULT(g_object_ref(result));
  }
};

// One store operation: its steps run on the private context, all under one deadline after which
// the cancellable is cancelled.
class Operation {
 public:
  // Pushing the context as thread default makes the libsecret calls started during this operation
  // deliver their callbacks there; the deadline source on the same context cancels the cancellable
  // once after the timeout, then removes itself.
  Operation(GMainContext* context, std::chrono::milliseconds timeout)
      : context_(context), timeout_(timeout), cancellable_(g_cancellable_new()) {
    g_main_context_push_thread_default(context_);
    deadline_ = g_timeout_source_new(static_cast<guint>(timeout.count()));
    g_source_set_callback(
        deadline_,
        [](gpointer cancellable) {
          g_cancellable_cancel(G_CANCELLABLE(cancellable));
          return G_SOURCE_REMOVE;
        },
        cancellable_, nullptr);
    g_source_attach(deadline_, context_);
  }
  // The deadline source is destroyed first so it cannot fire at the cancellable being unreffed;
  // the pop pairs with the constructor's push.
  ~Operation() {
    g_source_destroy(deadline_);
    g_source_unref(deadline_);
    g_object_unref(cancellable_);
    g_main_context_pop_thread_default(context_);
  }
  Operation(const Operation&) = delete;
  Operation& operator=(const Operation&) = delete;

  GCancellable* cancellable() const { return cancellable_; }

  // Starts a step with (callback, user data) and waits for its result; null when even the
  // cancelled step did not come back in time.
  template <class Start>
  GAsyncResult* run(Start&& start) {
    // On the heap so that a callback arriving after run has given up still writes into live
    // memory.
    auto* step = new PendingStep;
    start(&PendingStep::on_ready, step);
    gint64 give_up = 0;
    // Before cancellation each iteration blocks until an event arrives; after it, the loop polls
    // every millisecond for at most one more second. With the default 3000 ms timeout, the
    // deadline cancels at about 3 s and run gives up at about 4 s if no callback has come.
    while (step->result == nullptr) {
      if (g_cancellable_is_cancelled(cancellable_)) {
        gint64 now = g_get_monotonic_time();
        if (give_up == 0) give_up = now + G_USEC_PER_SEC;
        if (now >= give_up) {
          // From here on_ready owns the step and deletes it when the late callback arrives.
          step->abandoned = true;
          return nullptr;
        }
        g_main_context_iteration(context_, FALSE);
        g_usleep(1000);
      } else {
        g_main_context_iteration(context_, TRUE);
      }
    }
    GAsyncResult* result = step->result;
    delete step;
    return result;
  }

  bool cut_off() const { return g_cancellable_is_cancelled(cancellable_); }

  // The store's error text; a step cut off by the deadline says so.
  std::string failure(GError* error) const {
    if (cut_off()) {
      g_clear_error(&error);
      return fmt::format("the Secret Service did not answer within {} ms", timeout_.count());
    }
    return take_message(error);
  }

 private:
  GMainContext* context_;
  std::chrono::milliseconds timeout_;
  GCancellable* cancellable_;
  GSource* deadline_;
};

}  // namespace

struct LibsecretStore::Impl {
  // Each store has its own context, so its iterations dispatch only this store's sources and
  // callbacks.
  GMainContext* context = g_main_context_new();
  SecretService* service = nullptr;
  std::chrono::milliseconds timeout;
  std::atomic<bool> silence_logged = false;

  explicit Impl(std::chrono::milliseconds limit) : timeout(limit) {}

  // The failure's text; a keyring that did not answer is logged the first time only, as every
  // later call would repeat it.
  std::string failed(const Operation& operation, GError* error) {
    if (operation.cut_off() && !silence_logged.exchange(true)) {
      log::warn(log::APP,
                fmt::format("凭据存储（Secret Service）在 {} ms 内没有应答，密钥按未设置处理",
                            timeout.count()));
    }
    return operation.failure(error);
  }
  ~Impl() {
    g_clear_object(&service);
    g_main_context_unref(context);
  }

  // The connection to the Secret Service, opened on first use and again after a failure.
  std::expected<SecretService*, std::string> connect(Operation& operation) {
    // A cached connection is reused without a check; forget_service drops it after a call whose
    // finish reported an error.
    if (service != nullptr) return service;
    g_autoptr(GAsyncResult) result = operation.run([&](GAsyncReadyCallback done, gpointer data) {
      secret_service_open(SECRET_TYPE_SERVICE, nullptr, SECRET_SERVICE_OPEN_SESSION,
                          operation.cancellable(), done, data);
    });
    // A null result only follows cancellation, so the returned text is the timeout message.
    if (result == nullptr) return std::unexpected(failed(operation, nullptr));
    GError* error = nullptr;
    service = secret_service_open_finish(result, &error);
    if (service == nullptr) return std::unexpected(failed(operation, error));
    return service;
  }

  void forget_service() { g_clear_object(&service); }
};

LibsecretStore::LibsecretStore(std::chrono::milliseconds timeout)
    : impl_(std::make_unique<Impl>(timeout)) {}

LibsecretStore::~LibsecretStore() = default;

std::expected<std::optional<std::string>, std::string> LibsecretStore::read(
    std::string_view account) {
  // Calls are serialised because the context and the cached connection are shared by all of them.
  std::lock_guard lock(mutex_);
  Operation operation(impl_->context, impl_->timeout);
  SecretService* service = TRY(impl_->connect(operation));
  Attributes attributes(account);
  // Without SECRET_SEARCH_UNLOCK: reading never raises an unlock prompt.
  g_autoptr(GAsyncResult) result = operation.run([&](GAsyncReadyCallback done, gpointer data) {
    secret_service_search(service, kickdesk_schema(), attributes.table(),
                          SECRET_SEARCH_LOAD_SECRETS, operation.cancellable(), done, data);
  });
  if (result == nullptr) return std::unexpected(impl_->failed(operation, nullptr));
  GError* error = nullptr;
  g_autolist(SecretItem) items = secret_service_search_finish(service, result, &error);
  if (error != nullptr) {
    impl_->forget_service();
    return std::unexpected(impl_->failed(operation, error));
  }
  std::optional<std::string> secret;
  // Stops at the first item whose secret loaded; when nothing matches or every match is locked,
  // the answer is none.
  for (GList* item = items; item != nullptr && !secret; item = item->next) {
    g_autoptr(SecretValue) value = secret_item_get_secret(SECRET_ITEM(item->data));
    if (value == nullptr) continue;  // locked
    gsize length = 0;
    const gchar* bytes = secret_value_get(value, &length);
    // Copied by length, so the secret may contain null bytes.
    secret.emplace(bytes, length);
  }
  return secret;
}

std::expected<void, std::string> LibsecretStore::write(std::string_view account,
                                                       std::string_view secret) {
  std::lock_guard lock(mutex_);
  Operation operation(impl_->context, impl_->timeout);
  SecretService* service = TRY(impl_->connect(operation));
  Attributes attributes(account);
  std::string label = fmt::format("Kickdesk: {}", account);
  g_autoptr(GAsyncResult) result = nullptr;
  {
    // Scoped to the block so the local reference is dropped as soon as the store step returns or
    // is abandoned.
    g_autoptr(SecretValue) value =
        secret_value_new(secret.data(), static_cast<gssize>(secret.size()), "text/plain");
    result = operation.run([&](GAsyncReadyCallback done, gpointer data) {
      secret_service_store(service, kickdesk_schema(), attributes.table(),
                           SECRET_COLLECTION_DEFAULT, label.c_str(), value, operation.cancellable(),
                           done, data);
    });
  }
  if (result == nullptr) return std::unexpected(impl_->failed(operation, nullptr));
  GError* error = nullptr;
  gboolean stored = secret_service_store_finish(service, result, &error);
  if (!stored) {
    // A connection whose call reported an error is not reused; the next call opens a new one.
    impl_->forget_service();
    return std::unexpected(impl_->failed(operation, error));
  }
  return {};
}

std::expected<void, std::string> LibsecretStore::remove(std::string_view account) {
  std::lock_guard lock(mutex_);
  Operation operation(impl_->context, impl_->timeout);
  SecretService* service = TRY(impl_->connect(operation));
  Attributes attributes(account);
  g_autoptr(GAsyncResult) result = operation.run([&](GAsyncReadyCallback done, gpointer data) {
    secret_service_clear(service, kickdesk_schema(), attributes.table(), operation.cancellable(),
                         done, data);
  });
  if (result == nullptr) return std::unexpected(impl_->failed(operation, nullptr));
  GError* error = nullptr;
  // FALSE without an error: there was nothing to remove.
  secret_service_clear_finish(service, result, &error);
  if (error != nullptr) {
    impl_->forget_service();
    return std::unexpected(impl_->failed(operation, error));
  }
  return {};
}

}  // namespace kd
