#include "plexa_model/diagram/RelationshipLabelPlacement.h"

#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "diagram/DiagramTestBuilder.h"
#include "plexa_model/diagram/DiagramTypeQueries.h"

namespace plexa_model {
namespace {

using namespace diagramtest;

// Half a unit per character, rounded up, one line high; or a fixed answer. Remembers what it
// was asked.
class FakeCaptionMeasurer : public RelationshipLabelCaptionMeasuring {
 public:
  FakeCaptionMeasurer() = default;
  explicit FakeCaptionMeasurer(GridSize fixed) : fixed_(fixed) {}

  GridSize computeSize(const RelationshipLabelCaption& caption, const RelationshipLabelStyle& labelStyle,
                       GridScalar maxWidth) override {
    askedMaxWidths.push_back(maxWidth);
    askedStyles.push_back(labelStyle);
    if (fixed_) return *fixed_;
    const auto characters = static_cast<std::int64_t>(caption.string.size());
    return GridSize((characters + 1) / 2, 1);
  }

  std::vector<GridScalar> askedMaxWidths;
  std::vector<RelationshipLabelStyle> askedStyles;

 private:
  std::optional<GridSize> fixed_;
};

RelationshipLabelStyle boldStyle() {
  RelationshipLabelStyle style;
  style.fontOptions = ObjectFontOptions::bold;
  return style;
}

// r runs straight from a's right edge to b's left edge, y = 2 from x = 4 to 10: its middle point
// is (14, 4) in half units. Its label l was moved away from it. The relationship type's labels
// are bold.
class RelationshipLabelPlacementTest : public ::testing::Test {
 protected:
  RelationshipLabelPlacementTest() {
    const RelationshipTypeIdentifier type = diagram.loadRelationship("r").typeIdentifier;
    RelationshipTypeValues values = loadRelationshipType(diagram, type).values;
    values.attributes.labelStyle = boldStyle();
    replaceRelationshipTypeValues(diagram, values, type);
  }

  Diagram diagram = DiagramBuilder()
                        .element("a", GridRect(0, 0, 4, 4))
                        .element("b", GridRect(10, 0, 4, 4))
                        .relationship("r", "a", "b", AttachmentKind::dynamic(), AttachmentKind::dynamic(),
                                      routetest::routeThrough({{4, 2}, {10, 2}}))
                        .label("l", "r", SubGridPoint(20, 0), GridSize(7, 3), "hello")
                        .build();
  FakeCaptionMeasurer measurer;
};

TEST(RelationshipLabelSizeTest, MeasuredSizeRaisedToTheMinimum) {
  struct Case {
    GridSize measured;
    GridSize expected;
  };
  const Case cases[] = {{{0, 0}, {2, 1}}, {{14, 3}, {14, 3}}, {{1, 5}, {2, 5}}, {{30, 0}, {30, 1}}, {{2, 1}, {2, 1}}};
  for (const Case& c : cases) {
    FakeCaptionMeasurer fixed(c.measured);
    EXPECT_EQ(computeRelationshipLabelSize(RelationshipLabelCaption("x"), RelationshipLabelStyle::default_, fixed),
              c.expected)
        << c.measured.debugDescription();
    EXPECT_EQ(fixed.askedMaxWidths, std::vector<GridScalar>{GridScalar(10)});
  }
}

TEST(RelationshipLabelInitialGeometryTest, CentredOnTheRouteMiddleAndSizedByTheMeasurer) {
  // Horizontal (0, 0) to (2, 0), then vertical to (2, 2): the middle lies on the bend and the
  // vertical segment is taken.
  RelationshipGeometry bent(routetest::routeThrough({{0, 0}, {2, 0}, {2, 2}}));
  FakeCaptionMeasurer measurer;
  RelationshipLabelGeometry geometry = computeInitialRelationshipLabelGeometry(
      RelationshipLabelPosition::body, bent, boldStyle(), RelationshipLabelCaption("seven chars!"), measurer);
  EXPECT_EQ(geometry, RelationshipLabelGeometry(SubGridPoint(4, 2), GridSize(6, 1)));
  EXPECT_EQ(measurer.askedStyles, std::vector<RelationshipLabelStyle>{boldStyle()});
}

TEST_F(RelationshipLabelPlacementTest, NewLabelOnARelationship) {
  EXPECT_EQ(computeInitialGeometryForNewRelationshipLabel(diagram, RelationshipLabelPosition::body, "r",
                                                          RelationshipLabelCaption("abc"), measurer),
            RelationshipLabelGeometry(SubGridPoint(14, 4), GridSize(2, 1)));
  EXPECT_EQ(measurer.askedStyles, std::vector<RelationshipLabelStyle>{boldStyle()});
  EXPECT_EQ(measurer.askedMaxWidths, std::vector<GridScalar>{GridScalar(10)});

  expectThrows([&] { computeInitialGeometryForNewRelationshipLabel(diagram, RelationshipLabelPosition::body, "none",
                                                                   RelationshipLabelCaption(""), measurer); },
               DiagramError::relationshipMissing("none"));
}

TEST_F(RelationshipLabelPlacementTest, ExistingLabelPlacedAfreshWithItsOwnCaption) {
  // "hello" is 5 characters: 3 wide. The stored centre and size play no part.
  const RelationshipLabelGeometry expected(SubGridPoint(14, 4), GridSize(3, 1));
  EXPECT_EQ(computeInitialGeometryForExistingRelationshipLabel(diagram, "l", measurer), expected);
  EXPECT_EQ(computeInitialGeometryForExistingRelationshipLabels(diagram, {"l"}, measurer),
            (std::unordered_map<LabelId, RelationshipLabelGeometry>{{"l", expected}}));
  EXPECT_TRUE(computeInitialGeometryForExistingRelationshipLabels(diagram, {}, measurer).empty());
  expectThrows([&] { computeInitialGeometryForExistingRelationshipLabels(diagram, {"l", "none"}, measurer); },
               DiagramError::relationshipLabelMissing("none"));
}

TEST_F(RelationshipLabelPlacementTest, EditedCaptionKeepsTheCentre) {
  EXPECT_EQ(computeGeometryForEditedRelationshipLabel(diagram, "l", RelationshipLabelCaption("a much longer text"), measurer),
            RelationshipLabelGeometry(SubGridPoint(20, 0), GridSize(9, 1)));
  EXPECT_EQ(computeGeometryForEditedRelationshipLabel(diagram, "l", RelationshipLabelCaption(""), measurer),
            RelationshipLabelGeometry(SubGridPoint(20, 0), GridSize(2, 1)));
  EXPECT_EQ(measurer.askedStyles, std::vector<RelationshipLabelStyle>(2, boldStyle()));
  expectThrows([&] { computeGeometryForEditedRelationshipLabel(diagram, "none", RelationshipLabelCaption(""), measurer); },
               DiagramError::relationshipLabelMissing("none"));
}

TEST_F(RelationshipLabelPlacementTest, StyleAndPosition) {
  EXPECT_EQ(styleOfRelationshipLabel(diagram, "l"), boldStyle());
  EXPECT_EQ(styleOfRelationshipLabelAtRelationship(diagram, "r"), boldStyle());
  EXPECT_EQ(positionOfRelationshipLabel(diagram, "l"), RelationshipLabelPosition::body);
  expectThrows([&] { styleOfRelationshipLabel(diagram, "none"); }, DiagramError::relationshipLabelMissing("none"));
  expectThrows([&] { styleOfRelationshipLabelAtRelationship(diagram, "none"); },
               DiagramError::relationshipMissing("none"));
}

TEST_F(RelationshipLabelPlacementTest, ConnectionPointFollowsThePendingRoute) {
  EXPECT_EQ(connectionPointForRelationshipLabel(diagram, "l", ObjectsGeometryChange::empty()), SubGridPoint(14, 4));
  ObjectsGeometryChange moved{{}, {{"r", RelationshipGeometry(routetest::routeThrough({{4, 2}, {4, 8}, {10, 8}}))}}, {}};
  EXPECT_EQ(connectionPointForRelationshipLabel(diagram, "l", moved), SubGridPoint(8, 10));
  // A change that holds another relationship's route leaves the stored one in force.
  ObjectsGeometryChange other{{}, {{"s", RelationshipGeometry(routetest::routeThrough({{0, 0}, {0, 8}}))}}, {}};
  EXPECT_EQ(connectionPointForRelationshipLabel(diagram, "l", other), SubGridPoint(14, 4));
  expectThrows([&] { connectionPointForRelationshipLabel(diagram, "none", moved); },
               DiagramError::relationshipLabelMissing("none"));
}

TEST_F(RelationshipLabelPlacementTest, LabelItsRelationshipDoesNotList) {
  diagram.data.relationships.mutate().at("r").labelPositionsToIdentifiers.clear();
  const DiagramError unlisted = DiagramError::relationshipLabelMissing("l");
  expectThrows([&] { positionOfRelationshipLabel(diagram, "l"); }, unlisted);
  expectThrows([&] { computeInitialGeometryForExistingRelationshipLabel(diagram, "l", measurer); }, unlisted);
  expectThrows([&] { connectionPointForRelationshipLabel(diagram, "l", ObjectsGeometryChange::empty()); }, unlisted);
}

TEST_F(RelationshipLabelPlacementTest, RelationshipWithoutItsType) {
  diagram.data.relationships.mutate().at("r").typeIdentifier = RelationshipTypeIdentifier("gone");
  const DiagramError missingType = DiagramError::relationshipTypeMissing("gone");
  expectThrows([&] { styleOfRelationshipLabel(diagram, "l"); }, missingType);
  expectThrows([&] { computeInitialGeometryForNewRelationshipLabel(diagram, RelationshipLabelPosition::body, "r",
                                                                   RelationshipLabelCaption(""), measurer); },
               missingType);
  EXPECT_TRUE(measurer.askedMaxWidths.empty());
}

}  // namespace
}  // namespace plexa_model
