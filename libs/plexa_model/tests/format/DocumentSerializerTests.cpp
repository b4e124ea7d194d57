#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <thread>
#include <vector>

#include "diagram/DiagramRecordTestSupport.h"
#include "format/FormatTestSupport.h"
#include "format/MigrationFixtures.h"
#include "plexa_model/diagram/DiagramDescription.h"
#include "plexa_model/format/DocumentSerializer.h"
#include "records/tree/RecordTree.h"

namespace plexa_model {
namespace {

using records::Record;
using records::RecordTreeDeserializationError;

Record contentRecord(const Diagram& diagram) { return DocumentContent(diagram).makeRecord(); }

class DocumentSerializerTest : public testing::Test {
 protected:
  // Records every call of the confirmation callback and answers with `answer`.
  DocumentUpgradeConfirmationCallback recordingCallback(bool answer) {
    return [this, answer](const DocumentUpgradeConfirmationInfo& info) {
      confirmations.push_back(info);
      return answer;
    };
  }

  DocumentSerializer serializer;
  std::vector<DocumentUpgradeConfirmationInfo> confirmations;
};

TEST_F(DocumentSerializerTest, WritesVersion24AndReadsBackTheSameDiagram) {
  Diagram diagram = DiagramParts::sample().assembled();
  auto bytes = serializer.serialize(DocumentContent(diagram));
  ASSERT_TRUE(bytes.has_value());

  auto tree = records::decodeRecordTree(*bytes);
  ASSERT_TRUE(tree.has_value());
  EXPECT_EQ(tree->header.schemaVersion.number, 24);
  const Record& diagramRecord = tree->rootRecord.get("diagram");
  EXPECT_EQ(tree->rootRecord.dictionaryValue().size(), 1u);
  for (const char* key : {"elementTypes", "relationshipTypes", "elements", "relationships", "attachments",
                          "relationshipLabels"})
    EXPECT_EQ(diagramRecord.get(key).type(), records::RecordType::array) << key;

  auto content = serializer.deserialize(*bytes, recordingCallback(true));
  ASSERT_TRUE(content.has_value()) << content.error().underlyingError.debugDescription();
  EXPECT_TRUE(confirmations.empty());
  expectSameDiagrams(content->diagram, diagram);
  EXPECT_TRUE(content->theme().isBuiltin());
  EXPECT_EQ(&content->theme(), &Theme::default_());
}

TEST_F(DocumentSerializerTest, EqualDiagramsGiveEqualBytes) {
  DiagramParts parts = DiagramParts::sample();
  auto first = serializer.serialize(DocumentContent(parts.assembled(false)));
  auto second = serializer.serialize(DocumentContent(parts.assembled(true)));
  ASSERT_TRUE(first.has_value() && second.has_value());
  EXPECT_EQ(*first, *second);
  EXPECT_EQ(serializer.serialize(DocumentContent(parts.assembled(false))).value(), *first);
}

TEST_F(DocumentSerializerTest, VersionsOutsideTheSupportedRangeAreRefusedWithoutAsking) {
  Record root = contentRecord(DiagramParts::sample().assembled());
  auto newer = serializer.deserialize(fileBytes(25, root), recordingCallback(true));
  ASSERT_FALSE(newer.has_value());
  EXPECT_TRUE(newer.error().underlyingError.is<RecordTreeDeserializationError::OutdatedTargetSchemaVersion>());
  auto older = serializer.deserialize(fileBytes(0, root), recordingCallback(true));
  ASSERT_FALSE(older.has_value());
  EXPECT_TRUE(older.error().underlyingError.is<RecordTreeDeserializationError::OutdatedSourceSchemaVersion>());
  EXPECT_TRUE(confirmations.empty());
}

TEST_F(DocumentSerializerTest, OlderVersionsAskOnceBeforeUpgrading) {
  Record root = contentRecord(DiagramParts::sample().assembled());
  auto declined = serializer.deserialize(fileBytes(7, root), recordingCallback(false));
  ASSERT_FALSE(declined.has_value());
  EXPECT_TRUE(declined.error().underlyingError.is<RecordTreeDeserializationError::MigrationCancelled>());
  ASSERT_EQ(confirmations.size(), 1u);
  EXPECT_EQ(confirmations[0], (DocumentUpgradeConfirmationInfo{{7}, {24}}));

  for (std::int64_t version : {1, 23}) {
    auto refused = serializer.deserialize(fileBytes(version, root), false);
    ASSERT_FALSE(refused.has_value()) << version;
    EXPECT_TRUE(refused.error().underlyingError.is<RecordTreeDeserializationError::MigrationCancelled>());
  }
  EXPECT_TRUE(serializer.deserialize(fileBytes(24, root), false).has_value());
}

TEST_F(DocumentSerializerTest, DamagedFilesAreCorruptedData) {
  DiagramParts dangling = DiagramParts::sample();
  dangling.elements[0].typeIdentifier = "missing";
  DiagramParts far = DiagramParts::sample();
  far.elements[0].geometry.frame = GridRect(std::int64_t{1} << 40, 10, 4, 2);

  const std::vector<std::pair<std::string, std::vector<std::uint8_t>>> files = {
      {"empty bytes", {}},
      {"no property list", {'n', 'o', 'p', 'e'}},
      {"root without diagram", fileBytes(24, Record{{"content", 1}})},
      {"diagram without labels", fileBytes(24, Record{{"diagram", withEntry(DiagramParts::sample().record(),
                                                                             "relationshipLabels", std::nullopt)}})},
      {"dangling type identifier", fileBytes(24, Record{{"diagram", dangling.record()}})},
      {"coordinate of 2^40", fileBytes(24, Record{{"diagram", far.record()}})},
  };
  for (const auto& [name, bytes] : files) {
    SCOPED_TRACE(name);
    auto content = serializer.deserialize(bytes, recordingCallback(true));
    ASSERT_FALSE(content.has_value());
    EXPECT_TRUE(content.error().underlyingError.is<RecordTreeDeserializationError::CorruptedData>())
        << content.error().underlyingError.debugDescription();
  }
  EXPECT_TRUE(confirmations.empty());
  // A failed call leaves the serializer usable.
  EXPECT_TRUE(serializer.deserialize(serializer.serialize(DocumentContent(DiagramParts::sample().assembled())).value(), false)
                  .has_value());
}

TEST(DocumentFormatVersion, CurrentAndMinimum) {
  EXPECT_EQ(DocumentFormatVersion::current.description(), "24");
  EXPECT_EQ(DocumentFormatVersion::current.schemaVersion.number, 24);
  EXPECT_EQ(DocumentFormatVersion::minimumSupported.schemaVersion.number, 1);
}

TEST(DocumentContent, DebugTextNamesTheTypeAndDescribesTheDiagram) {
  const Diagram diagram = DiagramParts::sample().assembled();
  const std::string text = DocumentContent(diagram).debugDescription();
  EXPECT_EQ(text, "DocumentContent(diagram=" + debugDescription(diagram) + ")");
  EXPECT_NE(text.find("elementsCount="), std::string::npos) << text;
}

// The preview tools share one serializer per process between threads.
TEST(DocumentSerializerThreads, OneSerializerServesTwoThreadsAtOnce) {
  const DocumentSerializer serializer;
  const Diagram diagram = DiagramParts::sample().assembled();
  const std::vector<std::uint8_t> expected = serializer.serialize(DocumentContent(diagram)).value();
  std::vector<int> failures(2, 0);
  auto work = [&](int thread) {
    for (int round = 0; round < 50; ++round) {
      auto bytes = serializer.serialize(DocumentContent(diagram));
      if (!bytes || *bytes != expected) ++failures[thread];
      auto content = serializer.deserialize(expected, true);
      if (!content || content->diagram.data.relationships->size() != 2) ++failures[thread];
    }
  };
  std::thread first(work, 0);
  std::thread second(work, 1);
  first.join();
  second.join();
  EXPECT_EQ(failures, (std::vector<int>{0, 0}));
}

}  // namespace
}  // namespace plexa_model
