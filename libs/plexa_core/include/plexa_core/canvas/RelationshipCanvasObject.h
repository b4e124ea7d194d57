#pragma once

#include <memory>
#include <optional>
#include <utility>

#include "plexa_core/canvas/CanvasScaleContext.h"
#include "plexa_core/canvas/DynamicColorableCanvasObject.h"
#include "plexa_core/canvas/RelationshipComponent.h"
#include "plexa_core/canvas/ScalableCanvasObject.h"
#include "plexa_core/services/DynamicColorSet.h"
#include "plexa_core/store/RelationshipInteractionState.h"
#include "plexa_model/diagram/Attachment.h"
#include "plexa_model/diagram/Relationship.h"
#include "plexa_model/diagram/RelationshipEndAnchorAttachmentDescriptor.h"
#include "plexa_model/diagram/RelationshipGeometry.h"
#include "plexa_model/themes/ThemeValues.h"
#include "plexa_model/types/RelationshipType.h"
#include "vellox/scene/CanvasObject.h"

namespace plexa_core {

// The selection outline follows the selection alone; a drag brings the pieces it collapses; the
// contour counts as highlighted while hovered or dragged, but not while an attached element moves.
RelationshipAppearance relationshipAppearance(const RelationshipInteractionState& interactionState,
                                              const RelationshipDebugAppearance& debugAppearance);

// One relationship of the diagram on the relationships layer: its route, heads, selection halo,
// the collapsed pieces of a drag and the hit areas event handling reads, never its labels (each
// label is an object of its own). The store makes one per relationship and afterwards only
// replaces fields; the tree is rebuilt from these fields alone whenever the canvas asks. Theme
// values and the colour set are shared by every object of a document, and the relationship type
// by every object of that type a build makes, so writing them copies a pointer.
class RelationshipCanvasObject final : public vellox::CanvasObject,
                                       public ScalableCanvasObject,
                                       public DynamicColorableCanvasObject {
 public:
  using AttachmentDescriptor = plexa_model::RelationshipEndInteractiveAttachmentDescriptor;

  // Null theme values, colour set or relationship type stop the program.
  RelationshipCanvasObject(plexa_model::Relationship relationship,
                           std::shared_ptr<const plexa_model::RelationshipType> relationshipType,
                           RelationshipInteractionState interactionState,
                           std::optional<plexa_model::RelationshipGeometry> interactiveGeometry,
                           std::optional<AttachmentDescriptor> interactiveSourceAttachmentDescriptor,
                           std::optional<AttachmentDescriptor> interactiveTargetAttachmentDescriptor,
                           AttachmentDescriptor sourceAttachmentDescriptor, AttachmentDescriptor targetAttachmentDescriptor,
                           plexa_model::AttachmentKind sourceAttachmentKind,
                           plexa_model::AttachmentKind targetAttachmentKind, RelationshipDebugAppearance debugAppearance,
                           std::shared_ptr<const plexa_model::ThemeValues> themeValues,
                           std::shared_ptr<const DynamicColorSet> dynamicColorSet, SharedCanvasScaleContext scaleContext);

  // "relationship_" and the relationship identifier's text; fixed for the object's life.
  const vellox::CanvasObjectIdentifier& identifier() const override { return identifier_; }
  // Laid out along the live geometry and live end descriptors where there are any, each end on
  // its own; the live geometry brings its own route adjustment state.
  vellox::AbsoluteComponent provideComponent() const override;

  const plexa_model::Relationship& relationship() const { return relationship_; }
  // The same relationship's current values; another identifier stops the program.
  void setRelationship(plexa_model::Relationship relationship);
  const plexa_model::RelationshipType& relationshipType() const { return *relationshipType_; }
  // A null type stops the program.
  void setRelationshipType(std::shared_ptr<const plexa_model::RelationshipType> relationshipType);
  const RelationshipInteractionState& interactionState() const { return interactionState_; }
  RelationshipInteractionState& interactionState() { return interactionState_; }
  void setInteractionState(RelationshipInteractionState state) { interactionState_ = std::move(state); }

  // While a gesture shows the relationship elsewhere than the diagram says.
  const std::optional<plexa_model::RelationshipGeometry>& interactiveGeometry() const { return interactiveGeometry_; }
  void setInteractiveGeometry(std::optional<plexa_model::RelationshipGeometry> geometry) {
    interactiveGeometry_ = std::move(geometry);
  }
  const std::optional<AttachmentDescriptor>& interactiveSourceAttachmentDescriptor() const {
    return interactiveSourceAttachmentDescriptor_;
  }
  void setInteractiveSourceAttachmentDescriptor(std::optional<AttachmentDescriptor> descriptor) {
    interactiveSourceAttachmentDescriptor_ = std::move(descriptor);
  }
  const std::optional<AttachmentDescriptor>& interactiveTargetAttachmentDescriptor() const {
    return interactiveTargetAttachmentDescriptor_;
  }
  void setInteractiveTargetAttachmentDescriptor(std::optional<AttachmentDescriptor> descriptor) {
    interactiveTargetAttachmentDescriptor_ = std::move(descriptor);
  }

  // As the diagram attaches the ends.
  const AttachmentDescriptor& sourceAttachmentDescriptor() const { return sourceAttachmentDescriptor_; }
  void setSourceAttachmentDescriptor(AttachmentDescriptor descriptor) {
    sourceAttachmentDescriptor_ = std::move(descriptor);
  }
  const AttachmentDescriptor& targetAttachmentDescriptor() const { return targetAttachmentDescriptor_; }
  void setTargetAttachmentDescriptor(AttachmentDescriptor descriptor) {
    targetAttachmentDescriptor_ = std::move(descriptor);
  }
  const plexa_model::AttachmentKind& sourceAttachmentKind() const { return sourceAttachmentKind_; }
  void setSourceAttachmentKind(plexa_model::AttachmentKind kind) { sourceAttachmentKind_ = kind; }
  const plexa_model::AttachmentKind& targetAttachmentKind() const { return targetAttachmentKind_; }
  void setTargetAttachmentKind(plexa_model::AttachmentKind kind) { targetAttachmentKind_ = kind; }

  const RelationshipDebugAppearance& debugAppearance() const { return debugAppearance_; }
  void setDebugAppearance(const RelationshipDebugAppearance& appearance) { debugAppearance_ = appearance; }

  const CanvasScaleContext& scaleContext() const override { return *scaleContext_; }
  void setScaleContext(SharedCanvasScaleContext scaleContext) override { scaleContext_ = std::move(scaleContext); }
  vellox::AnyCanvasObject withScaleContext(SharedCanvasScaleContext scaleContext) const override;

  const plexa_model::ThemeValues& themeValues() const override { return *themeValues_; }
  void setThemeValues(std::shared_ptr<const plexa_model::ThemeValues> themeValues) override;
  vellox::AnyCanvasObject withThemeValues(std::shared_ptr<const plexa_model::ThemeValues> themeValues) const override;

  const DynamicColorSet& dynamicColorSet() const override { return *dynamicColorSet_; }
  void setDynamicColorSet(std::shared_ptr<const DynamicColorSet> dynamicColorSet) override;
  vellox::AnyCanvasObject withDynamicColorSet(std::shared_ptr<const DynamicColorSet> dynamicColorSet) const override;

 private:
  // First, beside the object's header: a zoom writes it in every object of a content.
  SharedCanvasScaleContext scaleContext_;
  vellox::CanvasObjectIdentifier identifier_;
  plexa_model::Relationship relationship_;
  std::shared_ptr<const plexa_model::RelationshipType> relationshipType_;
  RelationshipInteractionState interactionState_;
  std::optional<plexa_model::RelationshipGeometry> interactiveGeometry_;
  std::optional<AttachmentDescriptor> interactiveSourceAttachmentDescriptor_;
  std::optional<AttachmentDescriptor> interactiveTargetAttachmentDescriptor_;
  AttachmentDescriptor sourceAttachmentDescriptor_;
  AttachmentDescriptor targetAttachmentDescriptor_;
  plexa_model::AttachmentKind sourceAttachmentKind_;
  plexa_model::AttachmentKind targetAttachmentKind_;
  RelationshipDebugAppearance debugAppearance_;
  std::shared_ptr<const plexa_model::ThemeValues> themeValues_;
  std::shared_ptr<const DynamicColorSet> dynamicColorSet_;
};

}  // namespace plexa_core
