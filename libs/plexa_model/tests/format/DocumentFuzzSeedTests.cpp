#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "document/DocumentReadCheck.h"
#include "format/MigrationFixtures.h"
#include "plexa_model/format/DocumentSerializer.h"

namespace plexa_test_paths {
extern const char* const documentFuzzSeedsFolder;
}  // namespace plexa_test_paths

namespace plexa_model {
namespace {

using records::Record;
using Bytes = std::vector<std::uint8_t>;

// The fuzz target's seeds: documents of several format versions, made by the builders the format
// tests use, so that the fuzzer starts from files every migration step reads.
std::vector<std::pair<std::string, Bytes>> seedDocuments() {
  DiagramParts sample = DiagramParts::sample();
  const Diagram current = sample.assembled();
  return {
      {"version-01.bplist", fileBytes(1, Version1Document::root())},
      {"version-05-bottom-entry.bplist", fileBytes(5, BottomEntryDocument::version5Root())},
      {"version-13.bplist", fileBytes(13, version13Root(sample))},
      {"version-21.bplist", fileBytes(21, version21Root(sample))},
      {"version-24.bplist", DocumentSerializer().serialize(DocumentContent(current)).value()},
  };
}

Bytes seedFileBytes(const std::filesystem::path& path) {
  std::ifstream stream(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

// Run with PLEXA_WRITE_FUZZ_SEEDS=<folder> to write the seeds there first (fuzz/document/seeds).
TEST(DocumentFuzzSeeds, EverySeedReadsWritesAndReadsBackToTheSameBytes) {
  if (const char* folder = std::getenv("PLEXA_WRITE_FUZZ_SEEDS")) {
    for (const auto& [name, bytes] : seedDocuments()) {
      std::ofstream stream(std::filesystem::path(folder) / name, std::ios::binary | std::ios::trunc);
      stream.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
      ASSERT_TRUE(stream.good()) << name;
    }
  }
  std::vector<std::filesystem::path> seeds;
  for (const auto& entry : std::filesystem::directory_iterator(plexa_test_paths::documentFuzzSeedsFolder))
    if (entry.is_regular_file()) seeds.push_back(entry.path());
  std::ranges::sort(seeds);
  ASSERT_FALSE(seeds.empty()) << plexa_test_paths::documentFuzzSeedsFolder;

  const DocumentSerializer serializer;
  for (const std::filesystem::path& seed : seeds) {
    SCOPED_TRACE(seed.filename().string());
    const Bytes bytes = seedFileBytes(seed);
    EXPECT_EQ(documentfuzz::checkDocumentRead(bytes), "");
    // The seeds are documents, not noise: each one reads, so the check above went all the way.
    auto content = serializer.deserialize(bytes, true);
    EXPECT_TRUE(content.has_value()) << content.error().underlyingError.debugDescription();
  }
}

TEST(DocumentFuzzSeeds, NoiseAndDamagedDocumentsAreErrorsNotFindings) {
  // Noise and damaged documents are errors, which is a read behaving.
  EXPECT_EQ(documentfuzz::checkDocumentRead(Bytes{'n', 'o'}), "");
  Bytes truncated = seedDocuments().back().second;
  truncated.resize(truncated.size() / 2);
  EXPECT_EQ(documentfuzz::checkDocumentRead(truncated), "");
}

}  // namespace
}  // namespace plexa_model
