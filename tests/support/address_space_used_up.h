#pragma once

#include <sys/resource.h>

namespace kd::test {

// While it lives, the process can map little more than it has mapped already: no room is left
// for a new thread's stack, so no thread can be started.
class AddressSpaceUsedUp {
 public:
  AddressSpaceUsedUp();
  ~AddressSpaceUsedUp();
  AddressSpaceUsedUp(const AddressSpaceUsedUp&) = delete;
  AddressSpaceUsedUp& operator=(const AddressSpaceUsedUp&) = delete;

 private:
  rlimit saved_{};
};

}  // namespace kd::test
