#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "operations/ElementEditTestSupport.h"
#include "operations/OperationsTestSupport.h"
#include "plexa_model/operations/ElementCaptionEdit.h"
#include "plexa_model/operations/ElementResize.h"
#include "plexa_model/operations/ObjectsMovement.h"

namespace plexa_model {
namespace {

using namespace elementedittest;

// What a drag showed last must be what the edit stores: every relationship's route, its
// source-target ordering included, and every label. The final edit brings the edited elements to
// the front, so the routes it stores are ordered with them in front, as the preview had them.
void expectStoredAsPreviewed(const Diagram& edited, const ObjectsGeometryChange& preview, const char* what, int step) {
  for (const auto& [identifier, geometry] : preview.relationshipIdentifiersToGeometries())
    ASSERT_EQ(edited.loadRelationship(identifier).geometry.route(), geometry.route())
        << what << " " << step << ", relationship " << identifier.rawIdentifier();
  for (const auto& [identifier, geometry] : preview.relationshipLabelIdentifiersToGeometries())
    ASSERT_EQ(edited.loadRelationshipLabel(identifier).geometry, geometry)
        << what << " " << step << ", label " << identifier.rawIdentifier();
  for (const auto& [identifier, geometry] : preview.elementIdentifiersToGeometries())
    ASSERT_EQ(edited.loadElement(identifier).geometry, geometry) << what << " " << step;
}

// A random walk of edits from the edit fixture, each applied so that drawing orders and stored
// orderings keep changing; a fixed seed keeps every run the same.
class ElementEditPreviewAgreementTest : public ::testing::Test {
 protected:
  Diagram diagram = editFixture();
  LineProber prober;
  std::mt19937 random{20261213};
  const std::vector<ElementId> elements{"a", "b", "c", "d"};

  std::int64_t between(std::int64_t low, std::int64_t high) {
    return std::uniform_int_distribution<std::int64_t>(low, high)(random);
  }
  ElementId anyElement() { return elements[static_cast<std::size_t>(between(0, 3))]; }
};

TEST_F(ElementEditPreviewAgreementTest, MovesStoreTheRoutesTheDragShowedLast) {
  for (int step = 0; step < 2000; ++step) {
    ElementIdSet moved;
    // Mostly one element, so that most relationships change at one end only.
    moved.insert(anyElement());
    if (between(0, 3) == 0) moved.insert(anyElement());
    const GridVector delta(between(-30, 30), between(-30, 30));
    const ObjectsGeometryChange preview = updateObjectsMovementInteraction(diagram, moved, delta).geometryChange;
    moveObjects(diagram, ObjectsMovementOperationSpecification::forward({moved, delta}));
    expectStoredAsPreviewed(diagram, preview, "move", step);
    if (HasFatalFailure()) return;
    if (step % 200 == 199) diagram = editFixture();
  }
}

TEST_F(ElementEditPreviewAgreementTest, ResizesStoreTheRoutesTheDragShowedLast) {
  for (int step = 0; step < 2000; ++step) {
    // Another element moves first, at random, so that the resized one is not always in front.
    const ElementId other = anyElement();
    moveObjects(diagram, ObjectsMovementOperationSpecification::forward({{other}, GridVector(between(-12, 12), between(-12, 12))}));

    const ElementId resized = anyElement();
    const ElementResizeParameters parameters(between(0, 1) == 0 ? ElementResizeHandle::left : ElementResizeHandle::right,
                                             between(0, 1) == 0 ? ElementResizeVerticalAlignment::oppositeEdge
                                                                : ElementResizeVerticalAlignment::center,
                                             GridScalar(between(-8, 8)));
    const ObjectsGeometryChange preview =
        updateElementResizeInteraction(diagram, resized, parameters, prober).geometryChange;
    resizeElement(diagram, ElementResizeOperationSpecification::forward({resized, parameters}), prober);
    expectStoredAsPreviewed(diagram, preview, "resize", step);
    if (HasFatalFailure()) return;
    if (step % 200 == 199) diagram = editFixture();
  }
}

TEST_F(ElementEditPreviewAgreementTest, CaptionEditsStoreTheRoutesTheEditorShowedLast) {
  for (int step = 0; step < 300; ++step) {
    const ElementId other = anyElement();
    moveObjects(diagram, ObjectsMovementOperationSpecification::forward({{other}, GridVector(between(-12, 12), between(-12, 12))}));

    const ElementId edited = anyElement();
    const ElementCaption caption(captionOfLines(static_cast<int>(between(1, 4))));
    const ObjectsGeometryChange preview =
        updateElementCaptionEditInteraction(diagram, edited, caption, prober).geometryChange;
    editElementCaption(diagram, ElementCaptionEditOperationSpecification::forward({edited, caption}), prober);
    expectStoredAsPreviewed(diagram, preview, "caption edit", step);
    if (HasFatalFailure()) return;
  }
}

}  // namespace
}  // namespace plexa_model
