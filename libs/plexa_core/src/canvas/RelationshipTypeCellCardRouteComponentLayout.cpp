#include "plexa_core/canvas/RelationshipTypeCellCardRouteComponentLayout.h"

#include <array>

#include "plexa_core/canvas/RelationshipTypeCellCardDimensions.h"
#include "vellox/geometry/Polyline.h"
#include "vellox/geometry/Rect.h"

namespace plexa_core {

namespace {

namespace relationship_card_dimensions = relationship_type_cell_card_dimensions;

bool relationshipCardLabelUsesCode(const plexa_model::RelationshipTypeAttributes& attributes) {
  return attributes.labelStyle.fontOptions.contains(plexa_model::ObjectFontOptions::code);
}

}  // namespace

float relationshipTypeCellCardRouteEndOffset(plexa_model::RelationshipHeadKind headKind) {
  using K = plexa_model::RelationshipHeadKind;
  switch (headKind) {
    case K::none:
    case K::circle:
    case K::circleFilled:
    case K::rect:
    case K::rectFilled:
    case K::bar: return 0;
    case K::arrowOpen:
    case K::arrowClosed:
    case K::arrowFilled:
    case K::diamond:
    case K::diamondFilled:
    case K::doubleArrow:
    case K::halfArrow: return -1;
    case K::halfCircle: return -5;
    case K::flippedArrow: return -6;
  }
  return 0;
}

template <class Layout>
vellox::AbsoluteLayout<Layout> RelationshipTypeCellCardRouteComponentLayout::computeFor(
    const plexa_model::RelationshipTypeAttributes& attributes) {
  const float sourceOffset = relationshipTypeCellCardRouteEndOffset(attributes.sourceHeadKind);
  const float targetOffset = relationshipTypeCellCardRouteEndOffset(attributes.targetHeadKind);
  // The route runs up from the source and arrives at the target going up: a negative offset
  // moves the source end up and the target end down, into the route.
  const vellox::Point source = relationship_card_dimensions::routeEndPointSource().translated(vellox::Vector(0, sourceOffset));
  const vellox::Point target = relationship_card_dimensions::routeEndPointTarget().translated(vellox::Vector(0, -targetOffset));
  vellox::Path path(vellox::Polyline(
      std::vector<vellox::Point>{source, relationship_card_dimensions::routeMidPoint1(), relationship_card_dimensions::routeMidPoint2(), target}));

  std::optional<vellox::LineDashPattern> dashPattern;
  switch (attributes.lineStyle) {
    case plexa_model::RelationshipLineStyle::solid: break;
    case plexa_model::RelationshipLineStyle::dashed:
      dashPattern = vellox::LineDashPattern(relationship_card_dimensions::patternDashedLengths(), 0 - sourceOffset);
      break;
    case plexa_model::RelationshipLineStyle::dotted:
      dashPattern = vellox::LineDashPattern(relationship_card_dimensions::patternDottedLengths(), 2.75f - sourceOffset);
      break;
  }
  return vellox::AbsoluteLayout<Layout>(vellox::Point::zero,
                                        Layout(relationship_card_dimensions::baseSize(), std::move(path), 2, std::move(dashPattern)));
}

template vellox::AbsoluteLayout<RelationshipTypeCellCardRouteComponentLayout>
RelationshipTypeCellCardRouteComponentLayout::computeFor<RelationshipTypeCellCardRouteComponentLayout>(
    const plexa_model::RelationshipTypeAttributes&);

template <class Layout>
vellox::AbsoluteLayout<Layout> RelationshipTypeCellCardLabelComponentLayout::computeFor(
    const plexa_model::RelationshipTypeAttributes& attributes) {
  const vellox::Point center = vellox::Rect(relationship_card_dimensions::baseSize()).center().translated(vellox::Vector(0, -1));
  const bool isCode = relationshipCardLabelUsesCode(attributes);
  const bool isSolid = attributes.lineStyle == plexa_model::RelationshipLineStyle::solid;
  const bool isDotted = attributes.lineStyle == plexa_model::RelationshipLineStyle::dotted;
  const float width = isCode ? (isSolid ? 28.0f : 25.0f) : (isDotted ? 17.0f : 18.0f);
  const vellox::Rect box = vellox::Rect::fromCenter(center, vellox::Size(width, 18));
  return vellox::AbsoluteLayout<Layout>(box.origin, Layout(box.size));
}

template vellox::AbsoluteLayout<RelationshipTypeCellCardLabelComponentLayout>
RelationshipTypeCellCardLabelComponentLayout::computeFor<RelationshipTypeCellCardLabelComponentLayout>(
    const plexa_model::RelationshipTypeAttributes&);

}  // namespace plexa_core
