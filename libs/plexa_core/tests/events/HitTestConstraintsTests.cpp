#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <typeindex>
#include <unordered_set>
#include <vector>

#include "../store/LoadedDocumentFixture.h"
#include "plexa_core/canvas/CanvasLayers.h"
#include "plexa_core/canvas/CanvasScaleContext.h"
#include "plexa_core/canvas/ElementAttachmentOverlayCanvasObject.h"
#include "plexa_core/canvas/ElementAttachmentOverlayFragmentMapComponent.h"
#include "plexa_core/canvas/ElementHitArea.h"
#include "plexa_core/canvas/ElementHoverMenuButton.h"
#include "plexa_core/canvas/ElementHoverMenuComponent.h"
#include "plexa_core/canvas/RelationshipHitArea.h"
#include "plexa_core/canvas/RelationshipLabelHitArea.h"
#include "plexa_core/events/HitTestConstraints.h"
#include "plexa_core/store/CanvasHover.h"
#include "plexa_model/themes/Theme.h"
#include "vellox/scene/Canvas.h"
#include "vellox/scene/CanvasBackground.h"
#include "vellox/scene/CanvasHitTest.h"

namespace plexa_core {
namespace {

using namespace store_test_support;

// The loaded document with e1's hover menu, and the attachment overlay of e0 (which the store
// does not show yet, so it is added to the content here).
struct ConstraintTestCanvas {
  LoadedDocumentFixture f;
  std::optional<vellox::Canvas> canvas;

  ConstraintTestCanvas() {
    f.store->dispatch(HoverMenuDisplayAction::set(CanvasHoverMenuDisplayState{
        CanvasHoverMenuTarget::element(storeTestElement("e1")), CanvasHoverMenuTrigger::direct}));
    vellox::CanvasContent content = f.state().canvasContent;
    const plexa_model::Element& e0 = f.state().diagram.loadElement(storeTestElement("e0"));
    content.prependObject(
        ElementAttachmentOverlayCanvasObject(
            ElementAttachmentOverlayAnchorsMap::edgeMiddlePointsAndCenter(), std::nullopt, e0.identifier, e0.geometry,
            plexa_model::ElementShape::rect, ElementAttachmentOverlayDebugAppearance{false},
            std::make_shared<const plexa_model::ThemeValues>(plexa_model::Theme::default_().values()),
            CanvasScaleContext(f.state().canvasState.scale)),
        canvas_layer::interaction, vellox::CanvasChangeToken("overlay"));
    canvas.emplace(vellox::CanvasBackground(std::nullopt, std::nullopt), std::move(content));
  }

  // Every hit area found at the points of a 4-point grid over the document, per constraint.
  std::set<std::type_index> typesAtPoints(const vellox::HitTestConstraint& constraint) const {
    std::set<std::type_index> types;
    for (float y = -40; y <= 120; y += 4)
      for (float x = -40; x <= 440; x += 4)
        if (const auto hit = vellox::hitTest(*canvas, vellox::Point(x, y), constraint)) types.insert(hit->type());
    return types;
  }
  std::set<std::type_index> typesInRect(const vellox::HitTestConstraint& constraint) const {
    std::set<std::type_index> types;
    for (const vellox::AnyHitArea& hit : vellox::hitTest(*canvas, vellox::Rect(-50, -50, 500, 200), constraint))
      types.insert(hit.type());
    return types;
  }
};

std::set<std::type_index> constraintTestTypes(std::initializer_list<std::type_index> types) { return types; }

TEST(HitTestConstraints, EachAdmitsItsLayersAndTypes) {
  using Layers = std::optional<std::unordered_set<vellox::CanvasLayer>>;
  struct ConstraintCase {
    const char* name;
    const vellox::HitTestConstraint& constraint;
    Layers layers;
    std::vector<std::type_index> types;
  };
  const std::vector<ConstraintCase> cases{
      {"pointerInteraction",
       hit_test_constraint::pointerInteraction(),
       std::nullopt,
       {typeid(ElementBodyHitArea), typeid(ElementHoverMenuButtonHitArea), typeid(RelationshipPartHitArea),
        typeid(RelationshipContourHitArea), typeid(RelationshipLabelHitArea),
        typeid(RelationshipLabelInsertionHitArea)}},
      {"selectionRectInteraction",
       hit_test_constraint::selectionRectInteraction(),
       Layers({canvas_layer::elements, canvas_layer::relationships, canvas_layer::relationshipLabels}),
       {typeid(ElementBodyHitArea), typeid(RelationshipContourHitArea), typeid(RelationshipLabelHitArea)}},
      {"elementAttachmentTriggerOnly",
       hit_test_constraint::elementAttachmentTriggerOnly(),
       Layers({canvas_layer::elements}),
       {typeid(ElementAttachmentTriggerHitArea)}},
      {"elementHoverMenuOnly",
       hit_test_constraint::elementHoverMenuOnly(),
       Layers({canvas_layer::interaction}),
       {typeid(ElementHoverMenuHitArea)}},
      {"elementAttachmentOverlayInteractiveAnchorsOnly",
       hit_test_constraint::elementAttachmentOverlayInteractiveAnchorsOnly(),
       Layers({canvas_layer::interaction}),
       {typeid(ElementAttachmentOverlayInteractiveAnchorHitArea)}},
  };
  for (const ConstraintCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(c.constraint.layerConstraint.has_value(), c.layers.has_value());
    if (c.layers) {
      EXPECT_EQ(c.constraint.layerConstraint->allowedLayers, *c.layers);
    }
    ASSERT_TRUE(c.constraint.typeConstraint.has_value());
    EXPECT_EQ(c.constraint.typeConstraint->allowedTypes(), c.types);
  }
  // Made once.
  EXPECT_EQ(&hit_test_constraint::pointerInteraction(), &hit_test_constraint::pointerInteraction());
}

TEST(HitTestConstraints, EachFindsOnlyItsKindOfAreaOnARealCanvas) {
  const ConstraintTestCanvas c;
  // The pointer finds bodies, buttons, route parts and labels, never the menu's background, the
  // trigger band or an overlay anchor (both of which the canvas holds).
  const std::set<std::type_index> unconstrained = c.typesAtPoints(vellox::HitTestConstraint());
  EXPECT_EQ(unconstrained.count(typeid(ElementHoverMenuHitArea)), 1U);
  EXPECT_EQ(unconstrained.count(typeid(ElementAttachmentOverlayInteractiveAnchorHitArea)), 1U);
  const std::set<std::type_index> pointer = c.typesAtPoints(hit_test_constraint::pointerInteraction());
  for (const std::type_index found :
       {std::type_index(typeid(ElementBodyHitArea)), std::type_index(typeid(ElementHoverMenuButtonHitArea)),
        std::type_index(typeid(RelationshipPartHitArea)), std::type_index(typeid(RelationshipLabelHitArea))})
    EXPECT_EQ(pointer.count(found), 1U) << found.name();
  for (const std::type_index never :
       {std::type_index(typeid(ElementHoverMenuHitArea)), std::type_index(typeid(ElementAttachmentTriggerHitArea)),
        std::type_index(typeid(ElementAttachmentOverlayInteractiveAnchorHitArea))})
    EXPECT_EQ(pointer.count(never), 0U) << never.name();

  EXPECT_EQ(c.typesAtPoints(hit_test_constraint::elementHoverMenuOnly()),
            constraintTestTypes({typeid(ElementHoverMenuHitArea)}));
  EXPECT_EQ(c.typesAtPoints(hit_test_constraint::elementAttachmentOverlayInteractiveAnchorsOnly()),
            constraintTestTypes({typeid(ElementAttachmentOverlayInteractiveAnchorHitArea)}));
  EXPECT_EQ(c.typesAtPoints(hit_test_constraint::elementAttachmentTriggerOnly()),
            constraintTestTypes({typeid(ElementAttachmentTriggerHitArea)}));
  EXPECT_EQ(c.typesInRect(hit_test_constraint::selectionRectInteraction()),
            constraintTestTypes(
                {typeid(ElementBodyHitArea), typeid(RelationshipContourHitArea), typeid(RelationshipLabelHitArea)}));
}

TEST(HitTestConstraints, TheHoverMenuConstraintIgnoresTheElementBodyUnderThePointer) {
  const ConstraintTestCanvas c;
  // The middle of e2's body: no menu there.
  const vellox::Point middleOfE2(342, 36);
  EXPECT_EQ(vellox::hitTest(*c.canvas, middleOfE2, hit_test_constraint::pointerInteraction()),
            std::optional<vellox::AnyHitArea>(ElementBodyHitArea(storeTestElement("e2"))));
  EXPECT_EQ(vellox::hitTest(*c.canvas, middleOfE2, hit_test_constraint::elementHoverMenuOnly()), std::nullopt);
}

TEST(RelationshipInsertionViaKeyHover, OnlyAnOverlayAnchorIsHoveredAndAnUnchangedHoverGivesNoAction) {
  const ConstraintTestCanvas c;
  // e0 spans 0–108 × 0–72; its overlay's centre anchor sits in its middle.
  const vellox::Point centreOfE0(54, 36);
  const CanvasHover centreHover = CanvasHover::elementInteractiveAnchor(
      {{storeTestElement("e0"), plexa_model::ElementInteractiveAnchor::center()}});
  const vellox::Point emptyCanvas(200, 110);
  const vellox::Point bodyOfE2(342, 36);
  EXPECT_EQ(HoverAction::forRelationshipInsertionViaKey(centreOfE0, *c.canvas, CanvasHover::none()),
            std::optional<HoverAction>(HoverAction::set(centreHover)));
  EXPECT_EQ(HoverAction::forRelationshipInsertionViaKey(centreOfE0, *c.canvas, centreHover), std::nullopt);
  EXPECT_EQ(HoverAction::forRelationshipInsertionViaKey(emptyCanvas, *c.canvas, CanvasHover::none()), std::nullopt);
  // Off the anchors, a body hover gives way to none (set, never clear).
  EXPECT_EQ(
      HoverAction::forRelationshipInsertionViaKey(bodyOfE2, *c.canvas, CanvasHover::element({storeTestElement("e2")})),
      std::optional<HoverAction>(HoverAction::set(CanvasHover::none())));
}

}  // namespace
}  // namespace plexa_core
