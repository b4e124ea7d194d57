#pragma once

// For tests of documents: file permissions hold on the calling thread for the scope's life, also
// for root, whose capabilities otherwise read and write any file (tests run as root on CI, where
// a file made unreadable with chmod would still be read). The capabilities come back at the end
// of the scope; a process without them loses nothing.

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace panewerk::test_support {

class FilePermissionsEnforced {
 public:
  FilePermissionsEnforced() {
    hasSaved_ = capabilities(false, saved_);
    if (!hasSaved_) return;
    __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
    const unsigned overrides = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);
    reduced[0].effective &= ~overrides;
    capabilities(true, reduced);
  }
  ~FilePermissionsEnforced() {
    if (hasSaved_) capabilities(true, saved_);
  }
  FilePermissionsEnforced(const FilePermissionsEnforced&) = delete;
  FilePermissionsEnforced& operator=(const FilePermissionsEnforced&) = delete;

 private:
  // The calling thread's own capabilities (tid 0), read or set.
  static bool capabilities(bool set, __user_cap_data_struct (&data)[2]) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(set ? SYS_capset : SYS_capget, &header, data) == 0;
  }

  __user_cap_data_struct saved_[2] = {};
  bool hasSaved_ = false;
};

}  // namespace panewerk::test_support
