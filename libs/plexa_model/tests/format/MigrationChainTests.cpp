#include <gtest/gtest.h>

#include <cstdint>
#include <expected>
#include <string>
#include <vector>

#include "format/MigrationFixtures.h"
#include "plexa_model/format/DocumentSerializer.h"
#include "records/serializer/RecordTreeSerializationError.h"
#include "records/tree/RecordTree.h"

namespace plexa_model {
namespace {

using records::Record;
using records::RecordTreeDeserializationError;

// The sample with types that every renumbering touches, all representable from version 13 on.
DiagramParts variedParts() {
  DiagramParts parts = DiagramParts::sample();
  parts.elementTypes = {
      ElementType("et1", "Box",
                  ElementTypeAttributes{ElementShape::diamond, ElementColorScheme::color6, {ObjectFontOptions::italic}}),
      ElementType("et2", std::nullopt,
                  ElementTypeAttributes{ElementShape::pill, ElementColorScheme::color2, ElementCaptionStyle::default_}),
      ElementType("et3", "Note",
                  ElementTypeAttributes{ElementShape::ellipse, ElementColorScheme::color0, {ObjectFontOptions::code}}),
      ElementType("et4", std::nullopt,
                  ElementTypeAttributes{ElementShape::sheet, ElementColorScheme::color4, {ObjectFontOptions::bold}})};
  parts.relationshipTypes.emplace_back(
      "rt2", std::nullopt,
      RelationshipTypeAttributes{RelationshipLineStyle::dotted, RelationshipHeadKind::diamondFilled,
                                 RelationshipHeadKind::flippedArrow, RelationshipLabelStyle::default_});
  return parts;
}

class MigrationChainTest : public testing::Test {
 protected:
  std::expected<DocumentContent, DocumentDeserializationError> upgrade(std::int64_t version, const Record& root) {
    return serializer.deserialize(fileBytes(version, root), [&](const DocumentUpgradeConfirmationInfo& info) {
      confirmations.push_back(info);
      return true;
    });
  }

  DocumentSerializer serializer;
  std::vector<DocumentUpgradeConfirmationInfo> confirmations;
};

TEST_F(MigrationChainTest, Version1DocumentBecomesTheCurrentDiagram) {
  auto content = upgrade(1, Version1Document::root());
  ASSERT_TRUE(content.has_value()) << content.error().underlyingError.debugDescription();
  EXPECT_EQ(confirmations, (std::vector<DocumentUpgradeConfirmationInfo>{{{1}, {24}}}));
  expectSameDiagrams(content->diagram, Version1Document::upgraded().assembled());
}

TEST_F(MigrationChainTest, LaterVersionsGiveBackTheDiagramTheyWereMadeFrom) {
  const DiagramParts parts = variedParts();
  const Diagram expected = parts.assembled();
  const Record current = Record{{"diagram", parts.record()}};
  const std::vector<std::pair<std::int64_t, Record>> files = {
      {13, version13Root(parts)}, {21, version21Root(parts)}, {22, version21Root(parts)}, {23, current}};
  for (const auto& [version, root] : files) {
    SCOPED_TRACE(version);
    auto content = upgrade(version, root);
    ASSERT_TRUE(content.has_value()) << content.error().underlyingError.debugDescription();
    expectSameDiagrams(content->diagram, expected);
  }
  EXPECT_EQ(confirmations.size(), files.size());
}

TEST_F(MigrationChainTest, MalformedOldFilesAreMigrationErrors) {
  DiagramParts parts = variedParts();
  Record unknownCaptionKind = version13Root(parts);
  unknownCaptionKind.mutateRecord(records::RecordPath{"diagram", "elementTypes"}, [](Record& types) {
    types.mutateArray(records::RecordPath{"values"}, [](Record::Array& values) {
      values.at(0).updateRecord(Record::string("italic"), "captionStyle");
    });
  });
  Record labelsAsNumber = version21Root(parts);
  labelsAsNumber.mutateRecord(records::RecordPath{"diagram"},
                              [](Record& diagram) { diagram.updateRecord(Record::int_(0), "relationshipLabels"); });
  Record unknownType = Version1Document::root();
  unknownType.mutateRecord(records::RecordPath{"diagram", "elementTypes"},
                           [](Record& types) { types = keyedCollection({{"default-et-04", Record{}}, {"mine", Record{}}}); });

  const std::vector<std::pair<std::int64_t, Record>> files = {
      {13, unknownCaptionKind}, {14, labelsAsNumber}, {1, unknownType}};
  for (const auto& [version, root] : files) {
    SCOPED_TRACE(version);
    auto content = upgrade(version, root);
    ASSERT_FALSE(content.has_value());
    EXPECT_TRUE(content.error().underlyingError.is<RecordTreeDeserializationError::MigrationError>())
        << content.error().underlyingError.debugDescription();
  }
}

}  // namespace
}  // namespace plexa_model
