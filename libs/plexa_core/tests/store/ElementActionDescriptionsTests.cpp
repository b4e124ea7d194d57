// The debug texts of the element sessions' steps and of the element edits they commit.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plexa_core/store/ElementUndoableActions.h"
#include "plexa_core/store/SessionActions.h"
#include "plexa_model/operations/ObjectsGeometryChange.h"
#include "plexa_model/operations/ObjectsOrderChange.h"

namespace plexa_core {
namespace {

using plexa_model::ElementCaption;
using plexa_model::ElementResizeHandle;
using plexa_model::ElementResizeVerticalAlignment;
using plexa_model::GridPoint;
using plexa_model::GridScalar;
using ElementDescriptionTypeDescriptor = ObjectInsertionSessionTypeDescriptor<plexa_model::ElementType>;

const plexa_model::ObjectsOrderChange noOrderChange{{}, {}, {}};

struct ElementActionDescriptionCase {
  std::string description;
  std::string expected;
};

TEST(ElementActionDescriptions, SessionStepsNameTheirTypeCaseAndPayload) {
  const std::vector<ElementActionDescriptionCase> cases{
      {ElementInsertionSessionAction::begin(true, ElementDescriptionTypeDescriptor::existing("t1"), GridPoint(3, -2))
           .debugDescription(),
       "ElementInsertionSessionAction.begin(isDrag=true, "
       "typeDescriptor=ObjectInsertionSessionTypeDescriptor.existing(type=t1), centerPoint=(3, -2))"},
      {ElementInsertionSessionAction::updateTypeViaPalette(ElementDescriptionTypeDescriptor::missing())
           .debugDescription(),
       "ElementInsertionSessionAction.updateTypeViaPalette(ObjectInsertionSessionTypeDescriptor.missing)"},
      {ElementInsertionSessionAction::updatePositionViaDrag(GridPoint(0, 7)).debugDescription(),
       "ElementInsertionSessionAction.updatePositionViaDrag(centerPoint=(0, 7))"},
      {ElementInsertionSessionAction::finish().debugDescription(), "ElementInsertionSessionAction.finish"},
      {ElementResizeSessionAction::begin("e1", ElementResizeHandle::left, ElementResizeVerticalAlignment::center)
           .debugDescription(),
       "ElementResizeSessionAction.begin(element=e1, resizeHandle=left, initialAlignment=center)"},
      {ElementResizeSessionAction::updateDelta(GridScalar(-4)).debugDescription(),
       "ElementResizeSessionAction.updateDelta(-4)"},
      {ElementResizeSessionAction::updateAlignment(ElementResizeVerticalAlignment::oppositeEdge).debugDescription(),
       "ElementResizeSessionAction.updateAlignment(oppositeEdge)"},
      {ElementResizeSessionAction::finish().debugDescription(), "ElementResizeSessionAction.finish"},
      {ElementCaptionEditSessionAction::begin("e2", ElementCaption("Start"), true).debugDescription(),
       "ElementCaptionEditSessionAction.begin(element=e2, initialCaption=Start, isInsertion=true)"},
      {ElementCaptionEditSessionAction::update(ElementCaption("Stop")).debugDescription(),
       "ElementCaptionEditSessionAction.update(newCaption=Stop)"},
      {ElementCaptionEditSessionAction::finish().debugDescription(), "ElementCaptionEditSessionAction.finish"},
  };
  for (const ElementActionDescriptionCase& testCase : cases) EXPECT_EQ(testCase.description, testCase.expected);
}

TEST(ElementActionDescriptions, EditedTypeValuesAreDescribedInTheInsertionStep) {
  plexa_model::ElementTypeValues values;
  values.title = "Gate";
  const std::string description =
      ElementInsertionSessionAction::updateTypeViaPalette(ElementDescriptionTypeDescriptor::edited(values))
          .debugDescription();
  EXPECT_EQ(description.rfind("ElementInsertionSessionAction.updateTypeViaPalette("
                              "ObjectInsertionSessionTypeDescriptor.edited(values=ObjectTypeValues(title=Gate, ",
                              0),
            0u)
      << description;
}

TEST(ElementActionDescriptions, UndoableEditsNameTheirTypeAndFieldsInOrder) {
  ElementInsertionAction insertion{"e3", "t2", GridPoint(1, 2), ElementCaption("Load"), false};
  EXPECT_EQ(insertion.debugDescription(),
            "ElementInsertionAction(identifier=e3, type=t2, centerPoint=(1, 2), caption=Load, isSample=false)");

  ElementCaptionEditAction captionEdit{
      plexa_model::ElementCaptionEditForwardSpecification{"e4", ElementCaption("New")},
      plexa_model::ElementCaptionEditBackwardSpecification{"e4", ElementCaption("Old"),
                                                           plexa_model::ObjectsGeometryChange::empty(), noOrderChange},
      true};
  EXPECT_EQ(captionEdit.debugDescription(),
            "ElementCaptionEditAction(identifier=e4, oldCaption=Old, newCaption=New, isInsertion=true)");

  ElementResizeAction resize{
      plexa_model::ElementResizeForwardSpecification{
          "e5", plexa_model::ElementResizeParameters(ElementResizeHandle::right,
                                                     ElementResizeVerticalAlignment::oppositeEdge, GridScalar(2))},
      plexa_model::ElementResizeBackwardSpecification{plexa_model::ObjectsGeometryChange::empty(), noOrderChange}};
  EXPECT_EQ(resize.debugDescription(),
            "ElementResizeAction(identifier=e5, handle=right, delta=2, alignment=oppositeEdge)");
}

}  // namespace
}  // namespace plexa_core
