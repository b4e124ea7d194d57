#pragma once

#include <utility>

#include "plexa_core/canvas/CanvasScaleContext.h"
#include "plexa_core/canvas/ElementTypedPreviewComponent.h"
#include "plexa_core/canvas/RelationshipTypedPreviewComponent.h"
#include "plexa_core/canvas/SubDiagramPreviewDescriptor.h"
#include "plexa_model/diagram/Element.h"
#include "plexa_model/diagram/InsertionOrderedMap.h"
#include "plexa_model/diagram/Relationship.h"
#include "toolwerk/IdentifierOf.h"
#include "vellox/geometry/Size.h"
#include "vellox/scene/AbsoluteLayout.h"
#include "vellox/scene/TextMeasurer.h"

namespace plexa_core {

// The typed previews of a duplicated sub-diagram, each placed relative to the union of all
// their frames, keyed and ordered as the descriptor's entries. Nothing of its own: no margin,
// no clipping.
class SubDiagramPreviewComponentLayout {
 public:
  using ElementLayouts = plexa_model::InsertionOrderedMap<toolwerk::IdentifierOf<plexa_model::Element>,
                                                          vellox::AbsoluteLayout<ElementTypedPreviewComponentLayout>>;
  using RelationshipLayouts = plexa_model::InsertionOrderedMap<toolwerk::IdentifierOf<plexa_model::Relationship>,
                                                               vellox::AbsoluteLayout<RelationshipTypedPreviewComponentLayout>>;

  SubDiagramPreviewComponentLayout(const vellox::Size& size, ElementLayouts orderedElementIdentifiersToLayouts,
                                   RelationshipLayouts orderedRelationshipIdentifiersToLayouts)
      : size_(size),
        orderedElementIdentifiersToLayouts_(std::move(orderedElementIdentifiersToLayouts)),
        orderedRelationshipIdentifiersToLayouts_(std::move(orderedRelationshipIdentifiersToLayouts)) {}

  // In canvas coordinates, at the union's origin: every element preview, then every
  // relationship preview, each laid out once. An empty descriptor gives the null rectangle's
  // origin (infinite) and a zero size. A template only because AbsoluteLayout checks its
  // argument's size() when it is named, and this class is not complete yet here.
  template <class Layout = SubDiagramPreviewComponentLayout>
  static vellox::AbsoluteLayout<Layout> computeFor(const SubDiagramPreviewDescriptor& previewDescriptor,
                                                   const CanvasScaleContext& scaleContext,
                                                   const vellox::TextMeasurer& textMeasurer);

  const vellox::Size& size() const { return size_; }
  const ElementLayouts& orderedElementIdentifiersToLayouts() const& { return orderedElementIdentifiersToLayouts_; }
  const RelationshipLayouts& orderedRelationshipIdentifiersToLayouts() const& {
    return orderedRelationshipIdentifiersToLayouts_;
  }
  // A layout about to be dropped lends its entries, so the component can move them into the
  // previews instead of copying each.
  ElementLayouts&& orderedElementIdentifiersToLayouts() && { return std::move(orderedElementIdentifiersToLayouts_); }
  RelationshipLayouts&& orderedRelationshipIdentifiersToLayouts() && {
    return std::move(orderedRelationshipIdentifiersToLayouts_);
  }

  bool operator==(const SubDiagramPreviewComponentLayout&) const = default;

 private:
  vellox::Size size_;
  ElementLayouts orderedElementIdentifiersToLayouts_;
  RelationshipLayouts orderedRelationshipIdentifiersToLayouts_;
};

}  // namespace plexa_core
