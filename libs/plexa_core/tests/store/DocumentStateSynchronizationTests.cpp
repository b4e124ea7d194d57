#include <gtest/gtest.h>

#include "LoadedDocumentFixture.h"
#include "plexa_core/canvas/ElementCanvasObject.h"
#include "plexa_core/canvas/RelationshipCanvasObject.h"
#include "plexa_core/canvas/RelationshipLabelCanvasObject.h"
#include "plexa_core/store/DocumentStateSynchronization.h"
#include "plexa_model/diagram/DiagramError.h"
#include "plexa_model/diagram/RelationshipEndAnchorAttachmentDescriptor.h"
#include "plexa_model/operations/ObjectsGeometryChange.h"

namespace plexa_core {
namespace {

using namespace store_test_support;

const vellox::CanvasChangeToken syncTestToken("sync");

// The loaded document with the captions of "e0" and "l0" changed in the diagram only.
DocumentState syncTestStateWithRecaptionedObjects(const LoadedDocumentFixture& f) {
  DocumentState state = f.state().copy();
  state.diagram.data.elements.mutate().at(storeTestElement("e0")).caption = plexa_model::ElementCaption("Renamed");
  state.diagram.data.relationshipLabels.mutate().at(storeTestLabel("l0")).caption =
      plexa_model::RelationshipLabelCaption("renamed");
  return state;
}

TEST(DocumentStateSynchronization, ReloadsTheModelDataAndKeepsSelectionAndInteractiveGeometry) {
  LoadedDocumentFixture f;
  DocumentState state = syncTestStateWithRecaptionedObjects(f);
  ElementInteractionState selected = ElementInteractionState::initial;
  selected.isSelected = true;
  const plexa_model::ElementGeometry dragged(plexa_model::GridRect(30, 30, 6, 4), plexa_model::SubGridSize(2, 1));
  state.canvasContent.changeTypedObject<ElementCanvasObject>(
      vellox::CanvasObjectIdentifier("element_e0"), vellox::CanvasChangeToken("selected"),
      [&](ElementCanvasObject& object) {
        object.setInteractionState(selected);
        object.setInteractiveGeometry(dragged);
      });
  const vellox::CanvasContent before = state.canvasContent;

  syncCanvasObjectsWithDiagramObjects(state, {storeTestElement("e0")}, {}, {storeTestLabel("l0")}, syncTestToken);

  EXPECT_EQ(storeTestRestampedObjects(state.canvasContent, before),
            (std::vector<std::string>{"element_e0", "relationshipLabel_l0"}));
  EXPECT_EQ(objectsNotStampedWith(state.canvasContent, "sync"),
            (std::vector<std::string>{"element_e1", "element_e2", "relationship_r0", "relationship_r1"}));
  const auto e0 = loadedDocumentObject<ElementCanvasObject>(state.canvasContent, "element_e0");
  EXPECT_EQ(e0.element().caption, plexa_model::ElementCaption("Renamed"));
  EXPECT_TRUE(e0.interactionState().isSelected);
  EXPECT_EQ(e0.interactiveGeometry(), dragged);
  const auto l0 = loadedDocumentObject<RelationshipLabelCanvasObject>(state.canvasContent, "relationshipLabel_l0");
  EXPECT_EQ(l0.label().caption, plexa_model::RelationshipLabelCaption("renamed"));
}

TEST(DocumentStateSynchronization, ARelationshipGetsAttachedDescriptorsAndKindsOfTheCurrentDiagram) {
  LoadedDocumentFixture f;
  DocumentState state = f.state().copy();
  const auto source = plexa_model::Diagram::AttachmentIdentifier("s0");
  const auto target = plexa_model::Diagram::AttachmentIdentifier("t0");
  const auto sourceKind = plexa_model::AttachmentKind::fixed(plexa_model::ElementAnchor(plexa_model::GridRectEdge::top));
  const auto targetKind = plexa_model::AttachmentKind::fixed(plexa_model::ElementAnchor(plexa_model::GridRectEdge::bottom));
  const auto staleSource =
      loadedDocumentObject<RelationshipCanvasObject>(state.canvasContent, "relationship_r0").sourceAttachmentDescriptor();
  state.diagram.data.attachments.mutate().at(source).kind = sourceKind;
  state.diagram.data.attachments.mutate().at(target).kind = targetKind;

  syncCanvasObjectsWithDiagramObjects(state, {}, {storeTestRelationship("r0")}, {}, syncTestToken);

  const auto attachedAt = [&](const plexa_model::Diagram::AttachmentIdentifier& attachment) {
    return RelationshipCanvasObject::AttachmentDescriptor::attached(
        plexa_model::RelationshipEndInteractiveAnchorAttachmentDescriptor::fromAnchorAttachmentDescriptor(
            plexa_model::computeAnchorAttachmentDescriptor(state.diagram, attachment,
                                                           plexa_model::ObjectsGeometryChange::empty())));
  };
  const auto r0 = loadedDocumentObject<RelationshipCanvasObject>(state.canvasContent, "relationship_r0");
  EXPECT_EQ(r0.sourceAttachmentKind(), sourceKind);
  EXPECT_EQ(r0.targetAttachmentKind(), targetKind);
  EXPECT_TRUE(r0.sourceAttachmentDescriptor().isAttached());
  EXPECT_EQ(r0.sourceAttachmentDescriptor().debugDescription(), attachedAt(source).debugDescription());
  EXPECT_EQ(r0.targetAttachmentDescriptor().debugDescription(), attachedAt(target).debugDescription());
  EXPECT_NE(r0.sourceAttachmentDescriptor().debugDescription(), staleSource.debugDescription());
  EXPECT_EQ(objectsNotStampedWith(state.canvasContent, "sync").size(), 5u);
}

TEST(DocumentStateSynchronization, AFailingLookupThrowsBeforeAnyObjectChanges) {
  struct FailingSyncCase {
    const char* name;
    std::unordered_set<plexa_model::Diagram::ElementIdentifier> elements;
    std::unordered_set<plexa_model::Diagram::RelationshipIdentifier> relationships;
    std::unordered_set<plexa_model::Diagram::RelationshipLabelIdentifier> labels;
  };
  const std::vector<FailingSyncCase> cases{
      {"missing element beside a changed one", {storeTestElement("e0"), storeTestElement("missing")}, {}, {}},
      {"missing relationship after changed elements", {storeTestElement("e0")}, {storeTestRelationship("missing")}, {}},
      {"missing label after changed objects",
       {storeTestElement("e0")},
       {storeTestRelationship("r0")},
       {storeTestLabel("l0"), storeTestLabel("missing")}},
  };
  for (const FailingSyncCase& c : cases) {
    SCOPED_TRACE(c.name);
    LoadedDocumentFixture f;
    DocumentState state = syncTestStateWithRecaptionedObjects(f);
    const vellox::CanvasContent before = state.canvasContent;

    EXPECT_THROW(syncCanvasObjectsWithDiagramObjects(state, c.elements, c.relationships, c.labels, syncTestToken),
                 plexa_model::DiagramError);

    EXPECT_EQ(storeTestRestampedObjects(state.canvasContent, before), std::vector<std::string>{});
    EXPECT_EQ(loadedDocumentObject<ElementCanvasObject>(state.canvasContent, "element_e0").element().caption,
              plexa_model::ElementCaption("Element 0"));
  }
}

TEST(DocumentStateSynchronization, ObjectsWithoutCanvasObjectAndEmptySetsChangeNothing) {
  LoadedDocumentFixture f;
  DocumentState state = f.state().copy();
  state.canvasContent.removeObject(vellox::CanvasObjectIdentifier("element_e2"));
  const vellox::CanvasContent before = state.canvasContent;

  syncCanvasObjectsWithDiagramObjects(state, {storeTestElement("e2")}, {}, {}, syncTestToken);
  EXPECT_EQ(storeTestRestampedObjects(state.canvasContent, before), std::vector<std::string>{});
  EXPECT_FALSE(state.canvasContent.containsObject(vellox::CanvasObjectIdentifier("element_e2")));

  syncCanvasObjectsWithDiagramObjects(state, {}, {}, {}, syncTestToken);
  EXPECT_EQ(storeTestRestampedObjects(state.canvasContent, before), std::vector<std::string>{});
}

}  // namespace
}  // namespace plexa_core
