/*
 * Helpers for the feed tests. They build a shared AppState on a freshly initialised app.db, with
 * an in-memory secret store unless one is given. They also read a whole file, make a loopback URL
 * whose port refuses connections, and run one statement on the state's locked connection.
 */
#include "feeds_state.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "config/memory_secret_store.h"
#include "database/init.h"

namespace kd::test {

std::shared_ptr<AppState> make_feeds_state(const std::filesystem::path& dir,
                                           std::shared_ptr<SecretStore> secrets) {
  auto connection = init_database(dir / "app.db");
  if (!connection) {
    ADD_FAILURE() << connection.error().message();
    // ADD_FAILURE only records the failure; abort stops here because no state could be returned.
    std::abort();
  }
  // Defaults to an in-memory store, so tests never touch a real keychain.
  if (!secrets) secrets = std::make_shared<MemorySecretStore>();
  return std::make_shared<AppState>(std::move(*connection), std::move(secrets));
}

std::string read_text_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

std::string refused_url(const std::string& path) {
  // Binding to port 0 lets the system pick a free port, and getsockname reads back the port it
  // chose.
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ::bind(fd, reinterpret_cast<sockaddr*>(&address), length);
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(fd);  // bound but never listening: the port is free and refuses connections
  return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + path;
}

void exec_sql(AppState& state, const std::string& sql) {
  // lock_db can fail; the ASSERT then returns from this helper only.
  auto db = state.lock_db();
  ASSERT_TRUE(db);
  auto done = (*db)->execute(sql);
  ASSERT_TRUE(done) << done.error().message();
}

}  // namespace kd::test
