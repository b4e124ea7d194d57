#include "plexa_model/operations/RelationshipLabelCaptionEdit.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "operations/RelationshipResetsTestSupport.h"

namespace plexa_model {
namespace {

using namespace relationshipresetstest;

class RelationshipLabelCaptionEditTest : public testing::Test {
 protected:
  // l is drawn behind m, so bringing it to the front shows.
  Diagram diagram = shapedDiagram();
  CharacterMeasurer measurer;

  RelationshipLabelCaptionEditEffect edit(const LabelId& label, const std::string& caption) {
    RelationshipLabelCaptionEditForwardSpecification forward{label, RelationshipLabelCaption(caption)};
    backward_ = computeBackwardRelationshipLabelCaptionEditSpecification(diagram, forward);
    return editRelationshipLabelCaption(diagram, RelationshipLabelCaptionEditOperationSpecification::forward(forward),
                                        measurer);
  }
  RelationshipLabelCaptionEditEffect undo() {
    return editRelationshipLabelCaption(
        diagram, RelationshipLabelCaptionEditOperationSpecification::backward(*backward_), measurer);
  }

  std::optional<RelationshipLabelCaptionEditBackwardSpecification> backward_;
};

TEST_F(RelationshipLabelCaptionEditTest, EditStoresCaptionAndFittedSizeAndBringsTheLabelToTheFront) {
  const Diagram before = diagram;
  const RelationshipLabel& old = before.loadRelationshipLabel("l");
  ASSERT_EQ(asVector(diagram.allRelationshipLabelIdentifiers()), (std::vector<LabelId>{"l", "m"}));

  // Twenty-three characters: three lines at the width of 10.
  EXPECT_EQ(edit("l", "a caption of three rows"), (RelationshipLabelCaptionEditEffect{"r", "l"}));

  const RelationshipLabel& label = diagram.loadRelationshipLabel("l");
  EXPECT_EQ(label.caption, RelationshipLabelCaption("a caption of three rows"));
  EXPECT_EQ(label.geometry, RelationshipLabelGeometry(old.geometry.center, GridSize(10, 3)));
  EXPECT_EQ(label.adjustmentState, old.adjustmentState);
  EXPECT_EQ(label.relationshipIdentifier, RelationshipId("r"));
  EXPECT_EQ(asVector(diagram.allRelationshipLabelIdentifiers()), (std::vector<LabelId>{"m", "l"}));
  EXPECT_EQ(measurer.askedMaxWidths, (std::vector<std::int64_t>{10}));
  // Routes and the other label stay.
  expectSameRelationship(diagram.loadRelationship("r"), before.loadRelationship("r"));
  expectSameRelationshipLabel(diagram.loadRelationshipLabel("m"), before.loadRelationshipLabel("m"));
  expectFrameUnionCurrent(diagram);

  EXPECT_EQ(undo(), (RelationshipLabelCaptionEditEffect{"r", "l"}));
  expectSameDiagram(diagram, before);
}

TEST_F(RelationshipLabelCaptionEditTest, CaptionSizeIsMeasuredInTheLabelStyleAndRaisedToTheMinimum) {
  struct Case {
    LabelId label;
    std::string caption;
    GridSize expected;
  };
  // m's relationship has bold labels, two units wider.
  for (const Case& sizeCase : {Case{"l", "", GridSize(2, 1)}, Case{"l", "x", GridSize(2, 1)},
                               Case{"l", "abc", GridSize(3, 1)}, Case{"l", std::string(45, 'w'), GridSize(10, 5)},
                               Case{"m", "", GridSize(2, 1)}, Case{"m", "abc", GridSize(5, 1)}}) {
    SCOPED_TRACE(sizeCase.label.rawIdentifier() + " '" + sizeCase.caption + "'");
    Diagram edited = shapedDiagram();
    const SubGridPoint center = edited.loadRelationshipLabel(sizeCase.label).geometry.center;
    editRelationshipLabelCaption(edited,
                                 RelationshipLabelCaptionEditOperationSpecification::forward(
                                     {sizeCase.label, RelationshipLabelCaption(sizeCase.caption)}),
                                 measurer);
    EXPECT_EQ(edited.loadRelationshipLabel(sizeCase.label).geometry,
              RelationshipLabelGeometry(center, sizeCase.expected));
  }
  EXPECT_EQ(measurer.askedMaxWidths, std::vector<std::int64_t>(6, 10));
}

TEST_F(RelationshipLabelCaptionEditTest, InteractionShowsTheEditWithoutChangingTheDiagram) {
  const Diagram before = diagram;
  const SubGridPoint center = diagram.loadRelationshipLabel("l").geometry.center;

  RelationshipLabelCaptionEditInteractionBeginEffect begin =
      beginRelationshipLabelCaptionEditInteraction(diagram, "l", RelationshipLabelCaption("abcd"), measurer);
  EXPECT_TRUE(begin.geometryChange.elementIdentifiersToGeometries().empty());
  EXPECT_TRUE(begin.geometryChange.relationshipIdentifiersToGeometries().empty());
  EXPECT_EQ(
      begin.geometryChange.relationshipLabelIdentifiersToGeometries(),
      (ObjectsGeometryChange::RelationshipLabelGeometries{{"l", RelationshipLabelGeometry(center, GridSize(4, 1))}}));
  EXPECT_EQ(begin.orderChange, ObjectsOrderChange({}, {}, {{"l", 1}}));

  RelationshipLabelCaptionEditInteractionUpdateEffect sameCaption =
      updateRelationshipLabelCaptionEditInteraction(diagram, "l", RelationshipLabelCaption("abcd"), measurer);
  EXPECT_EQ(sameCaption.geometryChange.relationshipLabelIdentifiersToGeometries(),
            begin.geometryChange.relationshipLabelIdentifiersToGeometries());
  RelationshipLabelCaptionEditInteractionUpdateEffect longer =
      updateRelationshipLabelCaptionEditInteraction(diagram, "l", RelationshipLabelCaption("abcdefghijklm"), measurer);
  EXPECT_EQ(
      longer.geometryChange.relationshipLabelIdentifiersToGeometries(),
      (ObjectsGeometryChange::RelationshipLabelGeometries{{"l", RelationshipLabelGeometry(center, GridSize(10, 2))}}));
  expectSameDiagram(diagram, before);

  // The committed edit ends where the interaction showed it.
  edit("l", "abcdefghijklm");
  EXPECT_EQ(diagram.loadRelationshipLabel("l").geometry,
            longer.geometryChange.relationshipLabelIdentifiersToGeometries().at("l"));
  EXPECT_EQ(diagram.indexOfRelationshipLabel("l"), begin.orderChange.relationshipLabelIdentifiersToIndices().at("l"));
}

TEST_F(RelationshipLabelCaptionEditTest, BackwardSpecificationHoldsCaptionGeometryAndPosition) {
  const RelationshipLabelCaptionEditBackwardSpecification backward =
      computeBackwardRelationshipLabelCaptionEditSpecification(diagram, {"l", RelationshipLabelCaption("new")});
  EXPECT_EQ(backward.labelIdentifier, LabelId("l"));
  EXPECT_EQ(backward.caption, RelationshipLabelCaption("fourteen chars"));
  EXPECT_EQ(backward.geometryChange.relationshipLabelIdentifiersToGeometries(),
            (ObjectsGeometryChange::RelationshipLabelGeometries{{"l", diagram.loadRelationshipLabel("l").geometry}}));
  EXPECT_TRUE(backward.geometryChange.relationshipIdentifiersToGeometries().empty());
  EXPECT_EQ(backward.orderChange, ObjectsOrderChange({}, {}, {{"l", 0}}));
}

TEST_F(RelationshipLabelCaptionEditTest, RefusedEditWritesNothing) {
  const Diagram before = diagram;
  const DiagramError missing = DiagramError::relationshipLabelMissing("none");
  const RelationshipLabelCaption caption("new");
  expectThrows([&] { beginRelationshipLabelCaptionEditInteraction(diagram, "none", caption, measurer); }, missing);
  expectThrows([&] { updateRelationshipLabelCaptionEditInteraction(diagram, "none", caption, measurer); }, missing);
  expectThrows([&] { computeBackwardRelationshipLabelCaptionEditSpecification(diagram, {"none", caption}); }, missing);
  expectThrows(
      [&] {
        editRelationshipLabelCaption(
            diagram, RelationshipLabelCaptionEditOperationSpecification::forward({"none", caption}), measurer);
      },
      missing);

  // Backward specifications that no longer fit the diagram: the caption is not written either.
  const RelationshipLabelGeometry geometry(SubGridPoint(0, 0), GridSize(4, 4));
  struct Case {
    std::string name;
    RelationshipLabelCaptionEditBackwardSpecification backward;
    DiagramError error;
  };
  const Case cases[] = {
      {"LabelGone", {"none", caption, ObjectsGeometryChange({}, {}, {}), ObjectsOrderChange({}, {}, {})}, missing},
      {"GeometryOfALabelThatIsGone",
       {"l", caption, ObjectsGeometryChange({}, {}, {{"l", geometry}, {"none", geometry}}),
        ObjectsOrderChange({}, {}, {{"l", 1}})},
       missing},
      {"PositionOutOfTheOrder",
       {"l", caption, ObjectsGeometryChange({}, {}, {{"l", geometry}}), ObjectsOrderChange({}, {}, {{"l", 2}})},
       DiagramError::orderChangeFailure()},
  };
  for (const Case& refused : cases) {
    SCOPED_TRACE(refused.name);
    expectThrows(
        [&] {
          editRelationshipLabelCaption(
              diagram, RelationshipLabelCaptionEditOperationSpecification::backward(refused.backward), measurer);
        },
        refused.error);
  }
  expectSameDiagram(diagram, before);
}

TEST_F(RelationshipLabelCaptionEditTest, UndoAndRedoGiveTheSameDiagramEachTime) {
  const Diagram before = diagram;
  edit("m", "a new caption");
  const Diagram after = diagram;
  const RelationshipLabelCaptionEditForwardSpecification redo{"m", RelationshipLabelCaption("a new caption")};
  for (int round = 0; round < 2; ++round) {
    undo();
    expectSameDiagram(diagram, before);
    editRelationshipLabelCaption(diagram, RelationshipLabelCaptionEditOperationSpecification::forward(redo), measurer);
    expectSameDiagram(diagram, after);
  }
}

}  // namespace
}  // namespace plexa_model
