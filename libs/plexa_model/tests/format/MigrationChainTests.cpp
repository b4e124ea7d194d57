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

TEST_F(MigrationChainTest, ARouteTheUpgradeLeftOffItsElementIsReattachedKeepingItsBends) {
  auto content = upgrade(5, BottomEntryDocument::version5Root());
  ASSERT_TRUE(content.has_value()) << content.error().underlyingError.debugDescription();
  EXPECT_EQ(confirmations, (std::vector<DocumentUpgradeConfirmationInfo>{{{5}, {24}}}));

  const Diagram& diagram = content->diagram;
  const GridRect b = diagram.loadElement("b").geometry.frame;
  ASSERT_EQ(b, GridRect(10, 6, 6, 3));
  const Route& route = diagram.loadRelationship("r1").geometry.route();
  // The end comes up into b's new bottom edge...
  EXPECT_EQ(route.targetEndPoint().direction, GridDirection::up);
  EXPECT_EQ(route.targetEndPoint().gridPoint.y, GridScalar(9));
  EXPECT_TRUE(b.containsPoint(route.targetEndPoint().gridPoint, GridRectEdge::bottom))
      << route.targetEndPoint().gridPoint.debugDescription();
  // ...while the rest keeps the way the user drew it, and stays marked as placed by hand.
  const RouteData detached = BottomEntryDocument::detachedRoute();
  EXPECT_EQ(route.sourceEndPoint(), detached.sourceEndPoint);
  ASSERT_GE(route.midPoints().size(), 2u);
  EXPECT_EQ(route.midPoints()[0], detached.midPoints[0]);
  EXPECT_EQ(route.midPoints()[1], detached.midPoints[1]);
  EXPECT_EQ(route.adjustmentState(), RouteAdjustmentState::adjusted);
  // Nothing else changed.
  DiagramParts expected = Version1Document::upgraded();
  expected.elements[1].geometry.frame = b;
  expected.relationships[0].geometry = RelationshipGeometry(route);
  expectSameDiagrams(diagram, expected.assembled());

  // Saved, it reads back as it is, without an upgrade, to the same bytes.
  auto bytes = serializer.serialize(*content);
  ASSERT_TRUE(bytes.has_value());
  auto again = serializer.deserialize(*bytes, false);
  ASSERT_TRUE(again.has_value()) << again.error().underlyingError.debugDescription();
  EXPECT_EQ(serializer.serialize(*again), bytes);
}

TEST_F(MigrationChainTest, ACurrentFileWithARouteOffItsElementIsStillCorrupted) {
  auto content = upgrade(5, BottomEntryDocument::version5Root());
  ASSERT_TRUE(content.has_value()) << content.error().underlyingError.debugDescription();
  Record root = content->makeRecord();
  root.mutateArray(records::RecordPath{"diagram", "relationships"}, [](Record::Array& relationships) {
    for (Record& relationship : relationships)
      if (relationship.get("id") == Record::string("r1"))
        relationship.updateRecord(Record{{"route", BottomEntryDocument::detachedRoute()}}, "geometry");
  });
  auto current = serializer.deserialize(fileBytes(24, root), false);
  ASSERT_FALSE(current.has_value());
  ASSERT_TRUE(current.error().underlyingError.is<RecordTreeDeserializationError::CorruptedData>());
  EXPECT_NE(current.error().underlyingError.debugDescription().find("A route does not meet the element at its end: r1"),
            std::string::npos)
      << current.error().underlyingError.debugDescription();
}

}  // namespace
}  // namespace plexa_model
