#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "DocumentStoreTestSupport.h"
#include "plexa_core/store/DocumentUndoableAction.h"
#include "plexa_model/operations/ObjectsInsertion.h"

namespace plexa_core {
namespace {

using namespace store_test_support;
using plexa_model::Diagram;
using Title = DocumentUndoableActionTitle;
using TitleCase = DocumentUndoableActionTitle::Case;

plexa_model::ObjectsGeometryChange titleTestNoGeometryChange() { return plexa_model::ObjectsGeometryChange::empty(); }
plexa_model::ObjectsOrderChange titleTestNoOrderChange() { return plexa_model::ObjectsOrderChange({}, {}, {}); }

Diagram::ElementIdentifierSet titleTestElements(int count) {
  Diagram::ElementIdentifierSet identifiers;
  for (int i = 0; i < count; ++i) identifiers.insert(storeTestElement("e" + std::to_string(i)));
  return identifiers;
}
Diagram::RelationshipIdentifierSet titleTestRelationships(int count) {
  Diagram::RelationshipIdentifierSet identifiers;
  for (int i = 0; i < count; ++i) identifiers.insert(storeTestRelationship("r" + std::to_string(i)));
  return identifiers;
}

RemovalAction titleTestRemoval(RemovalActionIntent intent, int elements, int relationships, int labels = 0) {
  Diagram::RelationshipLabelIdentifierSet labelIdentifiers;
  for (int i = 0; i < labels; ++i) labelIdentifiers.insert(storeTestLabel("l" + std::to_string(i)));
  return RemovalAction{intent,
                       plexa_model::ObjectsRemovalSpecification{titleTestElements(elements),
                                                                titleTestRelationships(relationships),
                                                                std::move(labelIdentifiers)},
                       plexa_model::ObjectsInsertionSpecification{}};
}

struct TitleCaseRow {
  const char* name;
  Title title;
  Title expected;
  std::string key;
  std::string englishText;
};

class UndoTitleTest : public testing::TestWithParam<TitleCaseRow> {};

TEST_P(UndoTitleTest, TitleKeyAndText) {
  const TitleCaseRow& row = GetParam();
  EXPECT_EQ(row.title, row.expected);
  EXPECT_EQ(row.title.key(), row.key);
  EXPECT_EQ(row.title.englishText(), row.englishText);
}

std::vector<TitleCaseRow> removalAndLockTitleRows() {
  using plexa_model::RelationshipEnd;
  using plexa_model::RelationshipEndLockOperation;
  auto lock = [](std::unordered_map<Diagram::RelationshipIdentifier, plexa_model::RelationshipEndSet> ends,
                 RelationshipEndLockOperation operation) {
    return RelationshipsLockAction{plexa_model::RelationshipsLockForwardSpecification{std::move(ends), operation},
                                   plexa_model::RelationshipsLockBackwardSpecification{}}
        .title();
  };
  const auto r0 = storeTestRelationship("r0");
  const auto r1 = storeTestRelationship("r1");
  return {
      {"deleteThreeElements", titleTestRemoval(RemovalActionIntent::delete_, 3, 0).title(), Title::deleteElement(true),
       "undoableActionTitle.document.deleteElement.plural", "Delete Elements"},
      {"deleteElementAndRelationships", titleTestRemoval(RemovalActionIntent::delete_, 1, 2).title(),
       Title::of(TitleCase::delete_), "undoableActionTitle.document.delete", "Delete"},
      {"deleteTwoRelationships", titleTestRemoval(RemovalActionIntent::delete_, 0, 2).title(),
       Title::deleteRelationship(true), "undoableActionTitle.document.deleteRelationship.plural",
       "Delete Relationships"},
      {"deleteOneRelationshipWithLabels", titleTestRemoval(RemovalActionIntent::delete_, 0, 1, 3).title(),
       Title::deleteRelationship(false), "undoableActionTitle.document.deleteRelationship", "Delete Relationship"},
      {"cutOneElement", titleTestRemoval(RemovalActionIntent::cut, 1, 0).title(), Title::cutElement(false),
       "undoableActionTitle.document.cutElement", "Cut Element"},
      {"cutElementsAndRelationships", titleTestRemoval(RemovalActionIntent::cut, 2, 1).title(), Title::of(TitleCase::cut),
       "undoableActionTitle.document.cut", "Cut"},
      {"lockBothEndsOfOne", lock({{r0, plexa_model::bothRelationshipEnds()}}, RelationshipEndLockOperation::lock),
       Title::lockRelationshipEnd(true), "undoableActionTitle.document.lockRelationshipEnd.plural",
       "Lock Relationship Ends"},
      {"lockOneEndOfOne", lock({{r0, {RelationshipEnd::source}}}, RelationshipEndLockOperation::lock),
       Title::lockRelationshipEnd(false), "undoableActionTitle.document.lockRelationshipEnd", "Lock Relationship End"},
      {"unlockEndsOfTwo",
       lock({{r0, {RelationshipEnd::source}}, {r1, {RelationshipEnd::target}}}, RelationshipEndLockOperation::unlock),
       Title::unlockRelationshipEnd(true), "undoableActionTitle.document.unlockRelationshipEnd.plural",
       "Unlock Relationship Ends"},
      {"lockNothingCountsAsPlural", lock({}, RelationshipEndLockOperation::lock), Title::lockRelationshipEnd(true),
       "undoableActionTitle.document.lockRelationshipEnd.plural", "Lock Relationship Ends"},
      {"moveOneElement",
       MovementAction{{titleTestElements(1), plexa_model::GridVector(1, 1)}, {titleTestNoGeometryChange(), titleTestNoOrderChange()}}.title(),
       Title::moveElement(false), "undoableActionTitle.document.moveElement", "Move Element"},
      {"moveTwoElements",
       MovementAction{{titleTestElements(2), plexa_model::GridVector(1, 1)}, {titleTestNoGeometryChange(), titleTestNoOrderChange()}}.title(),
       Title::moveElement(true), "undoableActionTitle.document.moveElement.plural", "Move Elements"},
      {"customizePalette", Title::of(TitleCase::customizePalette), Title::of(TitleCase::customizePalette),
       "undoableActionTitle.document.customizePalette", "Customize Palette"},
      {"resetLabelPositions", Title::resetRelationshipLabelPosition(true), Title::resetRelationshipLabelPosition(true),
       "undoableActionTitle.document.resetRelationshipLabelPosition.plural", "Reset Relationship Label Positions"},
  };
}

INSTANTIATE_TEST_SUITE_P(Cases, UndoTitleTest, testing::ValuesIn(removalAndLockTitleRows()),
                         [](const testing::TestParamInfo<TitleCaseRow>& info) { return info.param.name; });

// The small document's objects, or only its elements, as a sub-diagram to paste or duplicate.
Diagram titleTestSubDiagram(bool withRelationships, int elements) {
  plexa_model::ObjectsInsertionSpecification insertion = storeTestInsertion();
  insertion.elementSpecifications.erase(insertion.elementSpecifications.begin() + elements,
                                        insertion.elementSpecifications.end());
  if (!withRelationships) {
    insertion.relationshipSpecifications.clear();
    insertion.relationshipLabelSpecifications.clear();
  }
  Diagram diagram(plexa_model::Palette::universal());
  plexa_model::insertObjects(diagram, insertion);
  return diagram;
}

TEST(UndoTitles, PasteAndDuplicationCountTheSubDiagram) {
  auto paste = [](PasteActionIntent intent, Diagram subDiagram) {
    return PasteAction{intent, plexa_model::SubDiagramInsertionSpecification(std::move(subDiagram)),
                       plexa_model::SubDiagramRemovalSpecification{}}
        .title();
  };
  auto duplicate = [](Diagram subDiagram) {
    return DuplicationAction{DuplicationDragSource::element(storeTestElement("e0")),
                             plexa_model::SubDiagramInsertionSpecification(std::move(subDiagram)),
                             plexa_model::SubDiagramRemovalSpecification{}}
        .title();
  };
  EXPECT_EQ(paste(PasteActionIntent::paste, titleTestSubDiagram(false, 1)), Title::pasteElement(false));
  EXPECT_EQ(paste(PasteActionIntent::paste, titleTestSubDiagram(true, 3)), Title::of(TitleCase::paste));
  EXPECT_EQ(paste(PasteActionIntent::duplicate, titleTestSubDiagram(false, 2)), Title::duplicateElement(true));
  EXPECT_EQ(duplicate(titleTestSubDiagram(false, 2)), Title::duplicateElement(true));
  EXPECT_EQ(duplicate(titleTestSubDiagram(true, 3)), Title::of(TitleCase::duplicate));
}

TEST(UndoGroupLinks, CaptionEditJoinsItsInsertionWithoutRenamingIt) {
  const auto e0 = storeTestElement("e0");
  auto captionEdit = [&](bool isInsertion) {
    return ElementCaptionEditAction{{e0, plexa_model::ElementCaption("new")},
                                    {e0, plexa_model::ElementCaption(""), titleTestNoGeometryChange(), titleTestNoOrderChange()},
                                    isInsertion};
  };
  EXPECT_EQ(captionEdit(false).undoGroupLink(), std::nullopt);
  EXPECT_EQ(captionEdit(true).undoGroupLink(), (DocumentUndoGroupLink{DocumentUndoGroup::elementInsertion(e0), false}));

  const ElementInsertionAction insertion{e0, plexa_model::Palette::universal().elementTypes().front().identifier,
                                         plexa_model::GridPoint(3, 3), plexa_model::ElementCaption(""), false};
  EXPECT_EQ(insertion.undoGroupLink(), (DocumentUndoGroupLink{DocumentUndoGroup::elementInsertion(e0), true}));
  EXPECT_EQ(insertion.title(), Title::of(TitleCase::addElement));
  ElementInsertionAction sample = insertion;
  sample.isSample = true;
  EXPECT_EQ(sample.title(), Title::of(TitleCase::addSampleElement));

  // Inserted, then its first caption typed: one undo step named by the insertion.
  DocumentUndoState history;
  history.record(insertion);
  history.record(captionEdit(true));
  ASSERT_EQ(history.undoSteps().size(), 1u);
  EXPECT_EQ(history.undoActionTitle(), Title::of(TitleCase::addElement));
  EXPECT_EQ(history.undoActionTitle()->englishText(), "Add Element");
}

TEST(UndoGroupLinks, OneSetTypeSessionIsOneStepTitledBySettingTheType) {
  const auto elementType = plexa_model::Palette::universal().elementTypes().front().identifier;
  const ElementTypeCreateAction creation{plexa_model::TypesInsertionSpecification({}, {}),
                                         plexa_model::TypesRemovalSpecification({}, {}),
                                         ObjectTypeCreateActionUndoGroupSpecification<plexa_model::ElementType>::objectSetType("t1")};
  auto setType = [&](ObjectSetTypeActionUndoGroupSpecification<plexa_model::ElementType> specification) {
    return ElementSetTypeAction{{titleTestElements(1), elementType}, {{}, titleTestNoGeometryChange()}, std::move(specification)};
  };
  using SetTypeSpecification = ObjectSetTypeActionUndoGroupSpecification<plexa_model::ElementType>;

  EXPECT_EQ(setType(SetTypeSpecification::none()).undoGroupLink(), std::nullopt);
  EXPECT_EQ(setType(SetTypeSpecification::typeCreation("t1")).undoGroupLink(),
            setType(SetTypeSpecification::typeEdit("t1")).undoGroupLink());
  EXPECT_EQ(creation.undoGroupLink(), (DocumentUndoGroupLink{DocumentUndoGroup::elementSetType("t1"), false}));

  DocumentUndoState history;
  history.record(creation);
  history.record(setType(SetTypeSpecification::typeCreation("t1")));
  history.record(setType(SetTypeSpecification::typeCreation("t2")));
  ASSERT_EQ(history.undoSteps().size(), 2u);
  EXPECT_EQ(history.undoSteps()[0].actions.size(), 2u);
  EXPECT_EQ(history.undoSteps()[0].title, Title::of(TitleCase::setElementType));

  const auto relationship = storeTestRelationship("r9");
  const RelationshipTypeCreateAction forInsertion{
      plexa_model::TypesInsertionSpecification({}, {}), plexa_model::TypesRemovalSpecification({}, {}),
      ObjectTypeCreateActionUndoGroupSpecification<plexa_model::RelationshipType>::objectInsertion(relationship)};
  EXPECT_EQ(forInsertion.undoGroupLink(),
            (DocumentUndoGroupLink{DocumentUndoGroup::relationshipInsertion(relationship), false}));
}

// One record of every case, with the simplest values.
std::vector<DocumentUndoableAction> oneRecordOfEveryCase() {
  using namespace plexa_model;
  const auto e0 = storeTestElement("e0");
  const auto r0 = storeTestRelationship("r0");
  const auto l0 = storeTestLabel("l0");
  const Palette& palette = Palette::universal();
  const auto elementType = palette.elementTypes().front().identifier;
  const auto relationshipType = palette.relationshipTypes().front().identifier;
  const ElementInteractiveAnchorPointer anchor{e0, ElementInteractiveAnchor::center()};
  const AttachmentSpecification attachment(Diagram::AttachmentIdentifier("s0"), e0, AttachmentKind::dynamic());
  return {
      PaletteCustomizationAction{PaletteCustomizationForwardSpecification(palette), {palette, titleTestNoGeometryChange()}},
      ElementTypeCreateAction{TypesInsertionSpecification({}, {}), TypesRemovalSpecification({}, {}),
                              ObjectTypeCreateActionUndoGroupSpecification<ElementType>::objectInsertion(e0)},
      ElementTypeChangeAction{{elementType, ElementTypeValues()}, {elementType, ElementTypeValues(), titleTestNoGeometryChange()},
                              ObjectTypeChangeActionUndoGroupSpecification<ElementType>::objectSetType("t")},
      ElementSetTypeAction{{titleTestElements(2), elementType}, {{}, titleTestNoGeometryChange()},
                           ObjectSetTypeActionUndoGroupSpecification<ElementType>::typeEdit("t")},
      RelationshipTypeCreateAction{TypesInsertionSpecification({}, {}), TypesRemovalSpecification({}, {}),
                                   ObjectTypeCreateActionUndoGroupSpecification<RelationshipType>::objectSetType("t")},
      RelationshipTypeChangeAction{{relationshipType, RelationshipTypeValues()},
                                   {relationshipType, RelationshipTypeValues(), titleTestNoGeometryChange()},
                                   ObjectTypeChangeActionUndoGroupSpecification<RelationshipType>::none()},
      RelationshipSetTypeAction{{titleTestRelationships(1), relationshipType}, {{}, titleTestNoGeometryChange()},
                                ObjectSetTypeActionUndoGroupSpecification<RelationshipType>::typeCreation("t")},
      titleTestRemoval(RemovalActionIntent::cut, 2, 0),
      MovementAction{{titleTestElements(2), GridVector(0, 1)}, {titleTestNoGeometryChange(), titleTestNoOrderChange()}},
      DuplicationAction{DuplicationDragSource::relationship(r0),
                        SubDiagramInsertionSpecification(titleTestSubDiagram(true, 3)), SubDiagramRemovalSpecification{}},
      PasteAction{PasteActionIntent::paste, SubDiagramInsertionSpecification(titleTestSubDiagram(false, 1)),
                  SubDiagramRemovalSpecification{}},
      ElementInsertionAction{e0, elementType, GridPoint(1, 1), ElementCaption(""), true},
      ElementCaptionEditAction{{e0, ElementCaption("a")}, {e0, ElementCaption(""), titleTestNoGeometryChange(), titleTestNoOrderChange()},
                               true},
      ElementResizeAction{{e0, ElementResizeParameters{ElementResizeHandle::left, ElementResizeVerticalAlignment::center,
                                                       GridScalar(2)}},
                          {titleTestNoGeometryChange(), titleTestNoOrderChange()}},
      RelationshipInsertionAction{r0,
                                  anchor,
                                  ElementInteractiveAnchorPointer{storeTestElement("e1"), ElementInteractiveAnchor::center()},
                                  Diagram::AttachmentIdentifier("s9"),
                                  Diagram::AttachmentIdentifier("t9"),
                                  relationshipType},
      RelationshipsReversalAction{{titleTestRelationships(2)}, {titleTestRelationships(2)}},
      RelationshipsRoutesResetAction{{titleTestRelationships(1)}, {titleTestNoGeometryChange()}},
      RelationshipRouteAdjustmentAction{
          {r0, RouteDragAdjustment{RouteInnerPartPointer::segment(RouteSegmentPointer{1}), GridPoint(4, 4)},
           RouteDragAdjustmentOptions{true}},
          {r0, titleTestNoGeometryChange(), titleTestNoOrderChange()}},
      RelationshipReattachmentAction{{r0, RelationshipEnd::source, RelationshipInteractiveAnchorTarget{anchor}},
                                     {r0, attachment, titleTestNoGeometryChange(), titleTestNoOrderChange()}},
      RelationshipsLockAction{RelationshipsLockForwardSpecification{{{r0, {RelationshipEnd::target}}},
                                                                    RelationshipEndLockOperation::unlock},
                              RelationshipsLockBackwardSpecification{}},
      RelationshipLabelInsertionAction{l0, r0, RelationshipLabelPosition::body, RelationshipLabelCaption("x")},
      RelationshipLabelsRemovalAction{{l0, storeTestLabel("l1")},
                                      ObjectsRemovalSpecification{{}, {}, {l0, storeTestLabel("l1")}},
                                      ObjectsInsertionSpecification{}},
      RelationshipLabelCaptionEditAction{{l0, RelationshipLabelCaption("b")},
                                         {l0, RelationshipLabelCaption("a"), titleTestNoGeometryChange(), titleTestNoOrderChange()}},
      RelationshipLabelMovementAction{{l0, SubGridVector(1, 1)},
                                      {l0, RelationshipLabelAdjustmentState::default_, titleTestNoGeometryChange(), titleTestNoOrderChange()}},
      RelationshipLabelsPositionsResetAction{{l0}, {{l0}}, {{}, titleTestNoGeometryChange()}},
  };
}

TEST(DocumentUndoableAction, EveryCaseSitsAtItsPositionAndAnswersWithItsRecord) {
  static const char* const names[] = {
      "paletteCustomization", "elementTypeCreate", "elementTypeChange", "elementSetType", "relationshipTypeCreate",
      "relationshipTypeChange", "relationshipSetType", "removal", "movement", "duplication", "paste",
      "elementInsertion", "elementCaptionEdit", "elementResize", "relationshipInsertion", "relationshipReversal",
      "relationshipsRoutesReset", "relationshipRouteAdjustment", "relationshipReattachment", "relationshipLock",
      "relationshipLabelInsertion", "relationshipLabelsRemoval", "relationshipLabelCaptionEdit",
      "relationshipLabelMovement", "relationshipLabelsPositionsReset"};
  const std::vector<DocumentUndoableAction> actions = oneRecordOfEveryCase();
  ASSERT_EQ(actions.size(), std::variant_size_v<DocumentUndoableAction::Payload>);
  for (std::size_t tag = 0; tag < actions.size(); ++tag) {
    const DocumentUndoableAction& action = actions[tag];
    SCOPED_TRACE(names[tag]);
    EXPECT_EQ(action.tag(), tag);
    EXPECT_EQ(action.caseName(), names[tag]);
    action.visit([&action](const auto& record) {
      EXPECT_EQ(action.title(), record.title());
      EXPECT_EQ(action.undoGroupLink(), record.undoGroupLink());
      EXPECT_EQ(record.wrapped().tag(), action.tag());
    });
  }
  // A few of the titles the table fixes.
  EXPECT_EQ(actions[7].title(), Title::cutElement(true));
  EXPECT_EQ(actions[9].title(), Title::of(TitleCase::duplicate));
  EXPECT_EQ(actions[10].title(), Title::pasteElement(false));
  EXPECT_EQ(actions[11].title(), Title::of(TitleCase::addSampleElement));
  EXPECT_EQ(actions[15].title(), Title::reverseRelationship(true));
  EXPECT_EQ(actions[16].title(), Title::resetRelationshipRoute(false));
  EXPECT_EQ(actions[19].title(), Title::unlockRelationshipEnd(false));
  EXPECT_EQ(actions[21].title(), Title::deleteRelationshipLabel(true));
  EXPECT_EQ(actions[24].title(), Title::resetRelationshipLabelPosition(false));
  EXPECT_EQ(actions[3].undoGroupLink(), (DocumentUndoGroupLink{DocumentUndoGroup::elementSetType("t"), true}));
  EXPECT_EQ(actions[5].undoGroupLink(), std::nullopt);
  EXPECT_EQ(actions[14].undoGroupLink(),
            (DocumentUndoGroupLink{DocumentUndoGroup::relationshipInsertion(storeTestRelationship("r0")), true}));
}

}  // namespace
}  // namespace plexa_core
