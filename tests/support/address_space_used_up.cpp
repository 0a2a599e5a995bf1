#include "support/address_space_used_up.h"

#include <fstream>
#include <string>

namespace kd::test {

namespace {

// The address space the process has mapped, in bytes.
rlim_t mapped_bytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmSize:")) return std::stoull(line.substr(7)) * 1024;
  }
  return 0;
}

}  // namespace

AddressSpaceUsedUp::AddressSpaceUsedUp() {
  getrlimit(RLIMIT_AS, &saved_);
  rlimit tight = saved_;
  // Room for the small allocations of a call, far from the megabytes of a thread's stack.
  tight.rlim_cur = mapped_bytes() + (rlim_t{1} << 20);
  setrlimit(RLIMIT_AS, &tight);
}

AddressSpaceUsedUp::~AddressSpaceUsedUp() { setrlimit(RLIMIT_AS, &saved_); }

}  // namespace kd::test
