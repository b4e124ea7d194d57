// The debug texts of the document-wide regular actions, of the drag steps and paste location,
// of the movement, duplication, paste and removal edits, and of the two wrapper actions.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DocumentStoreTestSupport.h"
#include "plexa_core/store/DocumentActionDescriptions.h"
#include "plexa_core/store/DocumentActions.h"
#include "plexa_core/store/DocumentRegularAction.h"
#include "plexa_core/store/DocumentUndoableAction.h"
#include "plexa_core/store/ElementAttachmentDisplayState.h"
#include "plexa_core/store/ElementUndoableActions.h"
#include "plexa_core/store/PasteLocationState.h"
#include "plexa_core/store/SessionActions.h"
#include "plexa_model/diagram/DiagramDescription.h"
#include "plexa_model/operations/ObjectsGeometryChange.h"
#include "plexa_model/operations/ObjectsOrderChange.h"
#include "plexa_model/operations/SubDiagramExtraction.h"

namespace plexa_core {
namespace {

using namespace store_test_support;
using plexa_model::Diagram;
using plexa_model::GridRect;
using plexa_model::GridVector;

struct ActionDescriptionCase {
  std::string description;
  std::string expected;
};

void expectActionDescriptions(const std::vector<ActionDescriptionCase>& cases) {
  for (const ActionDescriptionCase& testCase : cases) EXPECT_EQ(testCase.description, testCase.expected);
}

// The store's small diagram: e0 … e2 of the universal palette's first three element types, r0
// (e0 to e1) and r1 (e1 to e2) of its first two relationship types.
Diagram descriptionTestDiagram() {
  Diagram diagram(plexa_model::Palette::universal());
  plexa_model::insertObjects(diagram, storeTestInsertion());
  return diagram;
}

// e1, e0 and r0 with the types they use, in the diagram's order whatever the selection's.
Diagram descriptionTestSubDiagram() {
  return plexa_model::subDiagram(descriptionTestDiagram(),
                                 plexa_model::SubDiagramSelection{{storeTestElement("e1"), storeTestElement("e0")},
                                                                  {storeTestRelationship("r0")}},
                                 plexa_model::SubDiagramTypesInclusionRule::usedOnly);
}

std::string elementTypeName(std::size_t index) {
  return plexa_model::Palette::universal().elementTypes().at(index).identifier.rawIdentifier();
}
std::string relationshipTypeName(std::size_t index) {
  return plexa_model::Palette::universal().relationshipTypes().at(index).identifier.rawIdentifier();
}

TEST(DocumentActionDescriptions, DocumentWideActionsNameTheirTypeCaseAndPayload) {
  const plexa_model::Palette& palette = plexa_model::Palette::universal();
  const Diagram diagram = descriptionTestDiagram();
  const std::vector<ActionDescriptionCase> cases{
      {debugDescription(DocumentInitAction{palette, plexa_model::Theme::default_()}),
       "DocumentInitAction(palette=" + palette.debugDescription() + ", theme=B045B590-735A-4E49-9520-7F11A66061AE)"},
      {debugDescription(DocumentLoadAction{plexa_model::DocumentContent(diagram)}),
       "DocumentLoadAction(DocumentContent(diagram=Diagram(boundingRect=(x=0, y=0, w=22, h=4), elementsCount=3, "
       "relationshipsCount=2)))"},
      {debugDescription(DynamicColorsChangeAction{DynamicColorSet::initial}),
       "DynamicColorsChangeAction(" + DynamicColorSet::initial.debugDescription() + ")"},
      {debugDescription(ContextMenuPositionMemorizationAction{vellox::Point(12.5, -3)}),
       "ContextMenuPositionMemorizationAction((12.5, -3.0))"},
      {debugDescription(RenameObjectTriggerAction{}), "RenameObjectTriggerAction"},
      {debugDescription(ZoomAction::zoomIn(vellox::Point(4, 8))), "ZoomAction.zoomIn(focusPoint=(4.0, 8.0))"},
      {debugDescription(ZoomAction::zoomOut(std::nullopt)), "ZoomAction.zoomOut(focusPoint=nil)"},
      {debugDescription(ZoomAction::zoomToLevel(3)), "ZoomAction.zoomToLevel(3)"},
      {debugDescription(ZoomAction::zoomToBase()), "ZoomAction.zoomToBase"},
      {debugDescription(CursorAction::setBase(Cursor::closedHand())), "CursorAction.setBase(closedHand)"},
      {debugDescription(CursorAction::setMomentary(Cursor::pointerDuplicate(DuplicationCursor::variantB))),
       "CursorAction.setMomentary(pointerDuplicate(variantB))"},
      {debugDescription(CursorAction::resetBase()), "CursorAction.resetBase"},
      {debugDescription(CursorAction::resetMomentary()), "CursorAction.resetMomentary"},
      {debugDescription(DebugAction::changeDuplicationCursor(DuplicationCursor::variantA)),
       "DebugAction.changeDuplicationCursor(cursor=variantA)"},
      {debugDescription(DebugAction::changeElementHoverMenuTimerInterval(0.25)),
       "DebugAction.changeElementHoverMenuTimerInterval(interval=0.25)"},
      {debugDescription(DebugAction::toggle(DebugAction::Toggle::toggleDebugTextAppearance)),
       "DebugAction.toggleDebugTextAppearance"},
      {debugDescription(DebugAction::toggle(DebugAction::Toggle::toggleShowElementAttachmentOverlayFragmentMap)),
       "DebugAction.toggleShowElementAttachmentOverlayFragmentMap"},
      {debugDescription(DebugAction::toggle(DebugAction::Toggle::toggleDisableLoopsRemovalForRelationshipRouteAdjustment)
           ),
       "DebugAction.toggleDisableLoopsRemovalForRelationshipRouteAdjustment"},
  };
  expectActionDescriptions(cases);
}

TEST(DocumentActionDescriptions, DragStepsPasteLocationAndHighlightNameTheirCaseAndPayload) {
  const std::vector<ActionDescriptionCase> cases{
      {debugDescription(MovementSessionAction::begin(storeTestElement("e1"),
                                    {storeTestElement("e2"), storeTestElement("e0"), storeTestElement("e1")})
           ),
       "MovementSessionAction.begin(draggedElement=e1, elements=[e0, e1, e2])"},
      {debugDescription(MovementSessionAction::update(GridVector(-2, 5))), "MovementSessionAction.update(delta=(-2, 5))"},
      {debugDescription(MovementSessionAction::finish()), "MovementSessionAction.finish"},
      {debugDescription(DuplicationSessionAction::begin(descriptionTestSubDiagram())),
       "DuplicationSessionAction.begin(subDiagram=Diagram(boundingRect=(x=0, y=0, w=14, h=4), elementsCount=2, "
       "relationshipsCount=1))"},
      {debugDescription(DuplicationSessionAction::update(GridVector(0, 0))),
       "DuplicationSessionAction.update(delta=(0, 0))"},
      {debugDescription(DuplicationSessionAction::finish()), "DuplicationSessionAction.finish"},
      {debugDescription(PasteLocationAction::reset("payload-7")),
       "PasteLocationAction.reset(payloadIdentifier=payload-7)"},
      {debugDescription(PasteLocationAction::changeAfterClick(vellox::Point(180, 90.5))),
       "PasteLocationAction.changeAfterClick(point=(180.0, 90.5))"},
      {debugDescription(PasteLocationAction::changeAfterCopyOrPaste(GridRect(-2, 7, 6, 4))),
       "PasteLocationAction.changeAfterCopyOrPaste(boundingRect=(x=-2, y=7, w=6, h=4))"},
      {debugDescription(ElementAttachmentHighlightAction::setSource(storeTestElement("e0"))),
       "ElementAttachmentHighlightAction.setSource(e0)"},
      {debugDescription(ElementAttachmentHighlightAction::setTarget(storeTestElement("e2"))),
       "ElementAttachmentHighlightAction.setTarget(e2)"},
      {debugDescription(ElementAttachmentHighlightAction::reset()), "ElementAttachmentHighlightAction.reset"},
      {debugDescription(ElementAttachmentHighlightAction::resetSource()),
       "ElementAttachmentHighlightAction.resetSource"},
      {debugDescription(ElementAttachmentHighlightAction::resetTarget()),
       "ElementAttachmentHighlightAction.resetTarget"},
  };
  expectActionDescriptions(cases);
}

TEST(DocumentActionDescriptions, SelectionEditsNameTheirIntentAndObjectsInOrder) {
  const Diagram copy = descriptionTestSubDiagram();
  const plexa_model::SubDiagramRemovalSpecification removeCopy{
      {}, {}, {storeTestElement("e0"), storeTestElement("e1")}, {storeTestRelationship("r0")}};
  const std::string copyContent = "elementTypes=[" + elementTypeName(0) + ", " + elementTypeName(1) +
                                  "], relationshipTypes=[" + relationshipTypeName(0) +
                                  "], elements=[e0, e1], relationships=[r0]";
  const plexa_model::ObjectsOrderChange noOrderChange{{}, {}, {}};
  const MovementAction movement{
      plexa_model::ObjectsMovementForwardSpecification{{storeTestElement("e2"), storeTestElement("e10")},
                                                       GridVector(3, -1)},
      plexa_model::ObjectsMovementBackwardSpecification{plexa_model::ObjectsGeometryChange::empty(), noOrderChange}};
  const RemovalAction deletion{
      RemovalActionIntent::delete_,
      plexa_model::ObjectsRemovalSpecification{{storeTestElement("e1")},
                                               {storeTestRelationship("r1"), storeTestRelationship("r0")},
                                               {storeTestLabel("l0")}},
      plexa_model::ObjectsInsertionSpecification{}};
  const RemovalAction cut{RemovalActionIntent::cut,
                          plexa_model::ObjectsRemovalSpecification{{storeTestElement("e2")}, {}, {}},
                          plexa_model::ObjectsInsertionSpecification{}};

  const std::vector<ActionDescriptionCase> cases{
      {debugDescription(movement), "MovementAction(elements=[e10, e2], delta=(3, -1))"},
      {debugDescription(DuplicationAction{DuplicationDragSource::relationship(storeTestRelationship("r0")),
                         plexa_model::SubDiagramInsertionSpecification(copy), removeCopy}
           ),
       "DuplicationAction(" + copyContent + ")"},
      {debugDescription(PasteAction{PasteActionIntent::paste, plexa_model::SubDiagramInsertionSpecification(copy), removeCopy}
           ),
       "PasteAction(intent=paste, " + copyContent + ")"},
      {debugDescription(PasteAction{PasteActionIntent::duplicate, plexa_model::SubDiagramInsertionSpecification(copy), removeCopy}
           ),
       "PasteAction(intent=duplicate, " + copyContent + ")"},
      {debugDescription(deletion), "RemovalAction(intent=delete, elements=[e1], relationships=[r0, r1])"},
      {debugDescription(cut), "RemovalAction(intent=cut, elements=[e2], relationships=[])"},
      {debugDescription(DuplicationDragSource::element(storeTestElement("e3"))), "DuplicationDragSource.element(e3)"},
      {debugDescription(DuplicationDragSource::relationship(storeTestRelationship("r4"))),
       "DuplicationDragSource.relationship(r4)"},
  };
  expectActionDescriptions(cases);
}

TEST(DocumentActionDescriptions, WrappedActionsDescribeTheActionTheyCarry) {
  const MovementAction movement{
      plexa_model::ObjectsMovementForwardSpecification{{storeTestElement("e0")}, GridVector(1, 0)},
      plexa_model::ObjectsMovementBackwardSpecification{plexa_model::ObjectsGeometryChange::empty(),
                                                        plexa_model::ObjectsOrderChange{{}, {}, {}}}};
  const RemovalAction removal{RemovalActionIntent::cut,
                              plexa_model::ObjectsRemovalSpecification{{}, {storeTestRelationship("r1")}, {}},
                              plexa_model::ObjectsInsertionSpecification{}};
  const std::vector<ActionDescriptionCase> cases{
      {debugDescription(ZoomAction::zoomToLevel(2).wrapped()), "ZoomAction.zoomToLevel(2)"},
      {debugDescription(MovementSessionAction::finish().wrapped()), "MovementSessionAction.finish"},
      {debugDescription(RenameObjectTriggerAction{}.wrapped()), "RenameObjectTriggerAction"},
      {debugDescription(SelectionAction::clear().wrapped()), "SelectionAction.clear"},
      {debugDescription(movement.wrapped()), "MovementAction(elements=[e0], delta=(1, 0))"},
      {debugDescription(removal.wrapped()), "RemovalAction(intent=cut, elements=[], relationships=[r1])"},
  };
  expectActionDescriptions(cases);
}

}  // namespace
}  // namespace plexa_core
