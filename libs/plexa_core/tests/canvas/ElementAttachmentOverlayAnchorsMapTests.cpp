#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ElementAttachmentOverlayTestSupport.h"
#include "plexa_core/canvas/ElementAttachmentOverlayAnchorsMap.h"
#include "plexa_core/canvas/ElementAttachmentOverlayTarget.h"
#include "plexa_model/diagram/Attachment.h"

namespace plexa_core {
namespace {

using AnchorsMap = ElementAttachmentOverlayAnchorsMap;
using plexa_model::ElementAnchor;
using plexa_model::ElementInteractiveAnchor;
using plexa_model::GridRectEdge;

ElementInteractiveAnchor overlayEdgeAnchor(GridRectEdge edge) {
  return ElementInteractiveAnchor::edge(ElementAnchor(edge));
}

TEST(ElementAttachmentOverlayAnchorsMap, OffersItsAnchorsCentreFirstThenTopRightBottomLeft) {
  struct Case {
    std::string name;
    AnchorsMap map;
    std::vector<ElementAnchor> anchors;
    std::vector<ElementInteractiveAnchor> interactiveAnchors;
  };
  const ElementAnchor top(GridRectEdge::top), right(GridRectEdge::right), bottom(GridRectEdge::bottom),
      left(GridRectEdge::left);
  const ElementInteractiveAnchor center = ElementInteractiveAnchor::center();
  const std::vector<Case> cases{
      {"excluding top",
       AnchorsMap::edgeMiddlePoints(GridRectEdge::top),
       {right, bottom, left},
       {overlayEdgeAnchor(GridRectEdge::right), overlayEdgeAnchor(GridRectEdge::bottom),
        overlayEdgeAnchor(GridRectEdge::left)}},
      {"excluding right",
       AnchorsMap::edgeMiddlePoints(GridRectEdge::right),
       {top, bottom, left},
       {overlayEdgeAnchor(GridRectEdge::top), overlayEdgeAnchor(GridRectEdge::bottom),
        overlayEdgeAnchor(GridRectEdge::left)}},
      {"excluding left",
       AnchorsMap::edgeMiddlePoints(GridRectEdge::left),
       {top, right, bottom},
       {overlayEdgeAnchor(GridRectEdge::top), overlayEdgeAnchor(GridRectEdge::right),
        overlayEdgeAnchor(GridRectEdge::bottom)}},
      {"centre", AnchorsMap::center(), {}, {center}},
      {"all",
       AnchorsMap::edgeMiddlePointsAndCenter(),
       {top, right, bottom, left},
       {center, overlayEdgeAnchor(GridRectEdge::top), overlayEdgeAnchor(GridRectEdge::right),
        overlayEdgeAnchor(GridRectEdge::bottom), overlayEdgeAnchor(GridRectEdge::left)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.map.anchors(), c.anchors);
    EXPECT_EQ(c.map.interactiveAnchors(), c.interactiveAnchors);
  }
}

TEST(ElementAttachmentOverlayAnchorsMap, MapsAndTargetsDifferInTheirCaseAndExcludedEdge) {
  EXPECT_EQ(AnchorsMap::edgeMiddlePoints(GridRectEdge::top), AnchorsMap::edgeMiddlePoints(GridRectEdge::top));
  EXPECT_NE(AnchorsMap::edgeMiddlePoints(GridRectEdge::top), AnchorsMap::edgeMiddlePoints(GridRectEdge::left));
  EXPECT_NE(AnchorsMap::center(), AnchorsMap::edgeMiddlePointsAndCenter());

  const ElementAttachmentOverlayTarget top{attachmentOverlayTestElement,
                                           AnchorsMap::edgeMiddlePoints(GridRectEdge::top)};
  const ElementAttachmentOverlayTarget left{attachmentOverlayTestElement,
                                            AnchorsMap::edgeMiddlePoints(GridRectEdge::left)};
  const ElementAttachmentOverlayTarget otherElement{toolwerk::IdentifierOf<plexa_model::Element>("e43"),
                                                    AnchorsMap::edgeMiddlePoints(GridRectEdge::top)};
  EXPECT_NE(top, left);
  EXPECT_NE(top, otherElement);
  EXPECT_EQ(top, (ElementAttachmentOverlayTarget{attachmentOverlayTestElement,
                                                 AnchorsMap::edgeMiddlePoints(GridRectEdge::top)}));
  EXPECT_NE(top.debugDescription(), left.debugDescription());
}

TEST(ElementAttachmentOverlayTrigger, ComparesCaseAndPayload) {
  using Trigger = ElementAttachmentOverlayTrigger;
  const plexa_model::Attachment attachment(
      plexa_model::Attachment::Identifier("a1"), toolwerk::IdentifierOf<plexa_model::Relationship>("r1"),
      attachmentOverlayTestElement, plexa_model::AttachmentKind::fixed(ElementAnchor(GridRectEdge::top)));
  plexa_model::Attachment dynamicAttachment = attachment;
  dynamicAttachment.kind = plexa_model::AttachmentKind::dynamic();
  const plexa_model::ElementInteractiveAnchorPointer source{attachmentOverlayTestElement,
                                                            ElementInteractiveAnchor::center()};

  EXPECT_EQ(Trigger::reattachment(attachment), Trigger::reattachment(attachment));
  EXPECT_NE(Trigger::reattachment(attachment), Trigger::reattachment(dynamicAttachment));
  EXPECT_EQ(Trigger::insertionViaKeyTarget(source), Trigger::insertionViaKeyTarget(source));
  EXPECT_NE(Trigger::insertionViaKeyTarget(source),
            Trigger::insertionViaKeyTarget({attachmentOverlayTestElement, overlayEdgeAnchor(GridRectEdge::top)}));
  EXPECT_NE(Trigger::insertionViaButton(), Trigger::insertionViaKeySource());
  ASSERT_NE(Trigger::reattachment(attachment).getIf<Trigger::Reattachment>(), nullptr);
  EXPECT_EQ(Trigger::reattachment(attachment).getIf<Trigger::Reattachment>()->attachmentAtOppositeEnd.elementIdentifier,
            attachmentOverlayTestElement);
  EXPECT_EQ(Trigger::insertionViaButton().caseName(), "insertionViaButton");
}

}  // namespace
}  // namespace plexa_core
