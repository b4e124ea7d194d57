#pragma once

// A small document for the store's tests: elements "e0" … "e2" in a row, each of its own type,
// relationships "r0" and "r1" joining each to the next at fixed anchors, label "l0" on "r0".

#include <algorithm>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "plexa_core/canvas/CanvasScale.h"
#include "plexa_core/services/DynamicColorSet.h"
#include "plexa_core/store/DocumentReducer.h"
#include "plexa_core/store/DocumentState.h"
#include "plexa_core/store/DocumentStateCanvasObjects.h"
#include "plexa_core/test_support/FakeTextMeasurer.h"
#include "plexa_core/test_support/ServiceFakes.h"
#include "plexa_model/diagram/Diagram.h"
#include "plexa_model/operations/ObjectsInsertion.h"
#include "plexa_model/types/Palette.h"

namespace plexa_core::store_test_support {

inline plexa_model::Diagram::ElementIdentifier storeTestElement(const std::string& raw) {
  return plexa_model::Diagram::ElementIdentifier(raw);
}
inline plexa_model::Diagram::RelationshipIdentifier storeTestRelationship(const std::string& raw) {
  return plexa_model::Diagram::RelationshipIdentifier(raw);
}
inline plexa_model::Diagram::RelationshipLabelIdentifier storeTestLabel(const std::string& raw) {
  return plexa_model::Diagram::RelationshipLabelIdentifier(raw);
}

inline plexa_model::ObjectsInsertionSpecification storeTestInsertion() {
  using namespace plexa_model;
  const Palette& palette = Palette::universal();
  ObjectsInsertionSpecification insertion;
  for (std::size_t index = 0; index < 3; ++index)
    insertion.elementSpecifications.emplace_back(
        storeTestElement("e" + std::to_string(index)), palette.elementTypes().at(index).identifier,
        ElementCaption("Element " + std::to_string(index)),
        ElementGeometry(GridRect(static_cast<std::int64_t>(index) * 8, 0, 6, 4), SubGridSize(2, 1)),
        InsertionMode::append());
  for (std::size_t index = 0; index < 2; ++index) {
    const ElementGeometry& from = insertion.elementSpecifications[index].geometry;
    const ElementGeometry& to = insertion.elementSpecifications[index + 1].geometry;
    const std::string number = std::to_string(index);
    insertion.relationshipSpecifications.emplace_back(
        storeTestRelationship("r" + number), palette.relationshipTypes().at(index).identifier,
        AttachmentSpecification(Diagram::AttachmentIdentifier("s" + number), storeTestElement("e" + number),
                                AttachmentKind::fixed(ElementAnchor(GridRectEdge::right))),
        AttachmentSpecification(Diagram::AttachmentIdentifier("t" + number),
                                storeTestElement("e" + std::to_string(index + 1)),
                                AttachmentKind::fixed(ElementAnchor(GridRectEdge::left))),
        RelationshipGeometry(from.portForAnchor(ElementAnchor(GridRectEdge::right), GridRectEdgeDirection::outwards),
                             to.portForAnchor(ElementAnchor(GridRectEdge::left), GridRectEdgeDirection::outwards)),
        InsertionMode::append());
  }
  const ElementGeometry& from = insertion.elementSpecifications[0].geometry;
  const ElementGeometry& to = insertion.elementSpecifications[1].geometry;
  insertion.relationshipLabelSpecifications.emplace_back(
      storeTestLabel("l0"), storeTestRelationship("r0"), RelationshipLabelPosition::body,
      RelationshipLabelGeometry(SubGridPoint(from.frame.maxX().value + to.frame.minX().value, 1), GridSize(2, 1)),
      RelationshipLabelCaption("label"), RelationshipLabelAdjustmentState::default_, InsertionMode::append());
  return insertion;
}

inline DocumentStateConfiguration storeTestConfiguration() {
  return DocumentStateConfiguration{CanvasZoomLevelScale::default_(), DynamicColorSet::initial};
}

inline DocumentStrings storeTestStrings() {
  return DocumentStrings{ObjectStrings{"Untitled Element", "Caption", "Label"}, TypeCellCardStrings::english(),
                         TypeEditorPreviewLabelStrings{"Multiple Types Selected"}};
}

// The small document with a canvas object for every diagram object, stamped "initial".
inline DocumentState storeTestStateWithObjects() {
  DocumentState state(storeTestConfiguration());
  state.diagram = plexa_model::Diagram(plexa_model::Palette::universal());
  plexa_model::insertObjects(state.diagram, storeTestInsertion());
  insertCanvasObjectsForDiagramObjects(
      state, {storeTestElement("e0"), storeTestElement("e1"), storeTestElement("e2")},
      {storeTestRelationship("r0"), storeTestRelationship("r1")}, {storeTestLabel("l0")}, storeTestStrings(),
      std::make_shared<test_support::FakeTextMeasurer>(), vellox::CanvasChangeToken("initial"));
  return state;
}

// The objects of `after` re-stamped or changed since `before`, sorted.
inline std::vector<std::string> storeTestRestampedObjects(const vellox::CanvasContent& after,
                                                          const vellox::CanvasContent& before) {
  std::vector<std::string> identifiers;
  for (const vellox::CanvasContentDiffStep& step : after.diffSteps(before))
    identifiers.emplace_back(step.objectIdentifier.rawValue());
  std::sort(identifiers.begin(), identifiers.end());
  return identifiers;
}

inline std::vector<std::string> storeTestAllObjects(const vellox::CanvasContent& content) {
  std::vector<std::string> identifiers;
  for (const vellox::CanvasObjectIdentifier& identifier : content.allObjectIdentifiers())
    identifiers.emplace_back(identifier.rawValue());
  std::sort(identifiers.begin(), identifiers.end());
  return identifiers;
}

// A document store over the small document, with fakes that the test reads back.
struct DocumentStoreFixture {
  std::shared_ptr<test_support::RecordingErrorCapturer> errors = std::make_shared<test_support::RecordingErrorCapturer>();
  std::shared_ptr<test_support::CountingUUIDGenerator> tokens =
      std::make_shared<test_support::CountingUUIDGenerator>("token-");
  std::shared_ptr<DocumentReducer> reducer = std::make_shared<DocumentReducer>(
      storeTestStrings(), ErrorContext(errors), tokens, std::make_shared<test_support::FakeTextMeasurer>());
  std::unique_ptr<DocumentStore> store = makeDocumentStore(reducer, storeTestStateWithObjects());
};

}  // namespace plexa_core::store_test_support
