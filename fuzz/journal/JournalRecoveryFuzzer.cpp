// Feeds arbitrary bytes to the reading and putting right of an in-place write's rollback journal:
// the bytes are written as the journal of a small file with a second name, in a scratch folder of
// journals, and findInterruptedWrite, recoverInterruptedWrite and recoverEveryInterruptedWrite
// read it. Whatever the bytes, the file is told and put right as the journal format says, and
// nothing but copies of its old bytes is made, beside it (JournalRecoveryCheck.h). For half of
// the inputs the journal is given the file's device and inode and a checksum made again, so that
// reading goes past the checks a changed journal fails. The normal test run replays seeds/
// through the same check with GCC (basewerk_tests).
//
// Build and run (clang 16, one core, from its seeds; 600 s unless given):
//   scripts/fuzz journal [SECONDS]
// New seeds (journals a writer killed at each step leaves): run basewerk_tests with
// PLEXA_WRITE_FUZZ_SEEDS=fuzz/journal/seeds set.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>

#include "journal/JournalRecoveryCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  const journalfuzz::JournalCheck check =
      journalfuzz::checkJournalRecovery(bytes, journalfuzz::journalSettingFor(bytes));
  if (!check.failure.empty()) {
    std::fprintf(stderr, "%s\n", check.failure.c_str());
    std::abort();
  }
  return 0;
}
