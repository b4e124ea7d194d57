#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "notes/RecoveryNoteCheck.h"
#include "panewerk/document/RecoveryNote.h"

namespace plexa_test_paths {
extern const char* const notesFuzzSeedsFolder;
}  // namespace plexa_test_paths

namespace panewerk_recovery_note_fuzz_seed_test {

using panewerk::DocumentFileStamp;
using panewerk::recoveryNoteText;

// The fuzz target's seeds: notes of both forms as the application wrote them, and a damaged one.
std::vector<std::pair<std::string, std::string>> seedNotes() {
  const std::filesystem::path document = "/home/anna/Diagrams/plan.plexa";
  const DocumentFileStamp version{48213, 1'714'000'000'123'456'789, 1'714'000'000'223'456'789, 3'930'117,
                                  0x9e3779b97f4a7c15};
  std::string damaged = recoveryNoteText(document, version);
  damaged[0] = '/';
  return {
      {"marked.note", recoveryNoteText(document, version)},
      {"marked-without-version.note", recoveryNoteText(document, std::nullopt)},
      {"marked-line-break-in-path.note", recoveryNoteText("/home/anna/two\nlines.plexa", version)},
      {"old-with-version.note", version.encoded() + "\n" + document.native()},
      {"old-path-alone.note", document.native()},
      {"damaged-mark.note", damaged},
  };
}

std::string seedFileText(const std::filesystem::path& path) {
  std::ifstream stream(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

// Run with PLEXA_WRITE_FUZZ_SEEDS=<folder> to write the seeds there first (fuzz/notes/seeds).
TEST(RecoveryNoteFuzzSeeds, EverySeedPassesTheCheckAndOnlyTheDamagedOneNamesNoFile) {
  if (const char* folder = std::getenv("PLEXA_WRITE_FUZZ_SEEDS")) {
    for (const auto& [name, text] : seedNotes()) {
      std::ofstream stream(std::filesystem::path(folder) / name, std::ios::binary | std::ios::trunc);
      stream << text;
      ASSERT_TRUE(stream.good()) << name;
    }
  }
  std::vector<std::filesystem::path> seeds;
  for (const auto& entry : std::filesystem::directory_iterator(plexa_test_paths::notesFuzzSeedsFolder))
    if (entry.is_regular_file()) seeds.push_back(entry.path());
  std::ranges::sort(seeds);
  ASSERT_EQ(seeds.size(), seedNotes().size()) << plexa_test_paths::notesFuzzSeedsFolder;

  for (const std::filesystem::path& seed : seeds) {
    SCOPED_TRACE(seed.filename().string());
    const std::string text = seedFileText(seed);
    EXPECT_EQ(notesfuzz::checkRecoveryNoteRead(text), "");
    // The seeds are notes, not noise: the check went as far as their file's note written again.
    EXPECT_EQ(panewerk::readRecoveryNote(text).damaged, seed.filename().string().starts_with("damaged-"));
  }
}

// Noise and notes that name no file are damaged notes, which is a read behaving.
TEST(RecoveryNoteFuzzSeeds, NoiseAndNotesOfNoFileAreNotFindings) {
  for (const char* text : {"", "\xff\xfe", "relative/plan.plexa", "/home/anna/", "plexa-note 3 4\n/ab"})
    EXPECT_EQ(notesfuzz::checkRecoveryNoteRead(text), "") << text;
}

}  // namespace panewerk_recovery_note_fuzz_seed_test
