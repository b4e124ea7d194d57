// Feeds arbitrary bytes to the read of the note beside a recovery copy: the marked form, its
// checks, and the forms from before notes were marked. Reading must end in a document's file or a
// damaged note; a file named must be an absolute path that writes and reads back the same, and no
// one-byte change of that note names a file (RecoveryNoteCheck.h). The normal test run replays
// seeds/ through the same check with GCC (panewerk_tests).
//
// Build and run (clang 16, one core, from its seeds; 600 s unless given):
//   scripts/fuzz notes [SECONDS]
// New seeds: run panewerk_tests with PLEXA_WRITE_FUZZ_SEEDS=fuzz/notes/seeds set.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "notes/RecoveryNoteCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string failure = notesfuzz::checkRecoveryNoteRead(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!failure.empty()) {
    std::fprintf(stderr, "%s\n", failure.c_str());
    std::abort();
  }
  return 0;
}
