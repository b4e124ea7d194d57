#pragma once

// For tests: leaves a file as a process killed while it rewrote the file in place leaves it, cut
// half way through its new bytes with the rollback journal in the journal folder. The write stops with an
// exception instead of a signal, so that the test process goes on; its descriptors close as a
// dead process's do.

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string_view>

#include "basewerk/FileWriting.h"

namespace basewerk::test_support {

struct InPlaceWriteKilled {};

// `file` must have a second name (a hard link), so that the write goes into the file itself.
// Whether the write was stopped once the file was cut. `journalFolder` empty: the default one.
inline bool writeInPlaceKilledOnceTheFileIsCut(const std::filesystem::path& file, std::string_view bytes,
                                               const std::filesystem::path& journalFolder = {}) {
  FileWriteOptions options;
  options.journalFolder = journalFolder;
  const FileWriteCalls real = FileWriteCalls::system();
  auto cut = std::make_shared<bool>(false);
  options.calls.truncate = [cut, real](int descriptor, off_t size) {
    *cut = true;
    return real.truncate(descriptor, size);
  };
  options.calls.write = [cut, real](int descriptor, const void* data, std::size_t size) -> ssize_t {
    if (!*cut) return real.write(descriptor, data, size);
    (void)real.write(descriptor, data, size / 2);
    throw InPlaceWriteKilled{};
  };
  try {
    (void)writeFileAtomically(file, bytes, options);
  } catch (const InPlaceWriteKilled&) {
    return true;
  }
  return false;
}

}  // namespace basewerk::test_support
