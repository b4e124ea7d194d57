#pragma once

#include <memory>
#include <optional>

#include "plexa_core/canvas/RelationshipPreviewDescriptor.h"
#include "plexa_core/interaction/InteractionSessionLifecycle.h"
#include "plexa_core/interaction/SessionReductionContext.h"
#include "plexa_core/services/ObjectStrings.h"
#include "plexa_core/store/DocumentState.h"
#include "plexa_core/store/InteractionState.h"
#include "plexa_core/store/RelationshipInsertionTargetSelectionMode.h"
#include "plexa_core/store/SessionActions.h"
#include "plexa_model/diagram/Diagram.h"
#include "plexa_model/diagram/ElementGeometry.h"
#include "plexa_model/diagram/RelationshipEndAnchorAttachmentDescriptor.h"
#include "plexa_model/diagram/RelationshipGeometry.h"
#include "plexa_model/diagram/RelationshipInteractiveTarget.h"
#include "plexa_model/types/RelationshipType.h"
#include "vellox/geometry/Point.h"
#include "vellox/scene/TextMeasurer.h"

namespace plexa_core {

struct RelationshipInsertionSessionParameters {
  // Where the relationship starts: an edge anchor or the centre of an element.
  plexa_model::ElementInteractiveAnchorPointer sourceAnchorPointer;
};

struct RelationshipInsertionSessionState {
  plexa_model::RelationshipInteractiveInsertionTarget target;
  // The route from the source anchor to the target, always computed by the model.
  plexa_model::RelationshipGeometry relationshipGeometry;
  // None while the user drags; set once the palette offers a type (`missing` when it has none
  // selected, which is not the same as none).
  std::optional<ObjectInsertionSessionTypeDescriptor<plexa_model::RelationshipType>> typeDescriptor;
};

// A relationship being drawn out of an element and then typed, shown as the relationship preview
// on the interaction layer. The diagram is never touched: a RelationshipInsertionAction, built
// from the running session while its target is an anchor, adds the relationship.
class RelationshipInsertionSession final : public InteractionSession {
 public:
  using Parameters = RelationshipInsertionSessionParameters;
  using State = RelationshipInsertionSessionState;

  RelationshipInsertionSession(Parameters parameters, State state,
                               std::shared_ptr<const vellox::TextMeasurer> textMeasurer)
      : parameters(std::move(parameters)), state(std::move(state)), textMeasurer(std::move(textMeasurer)) {}
  std::unique_ptr<InteractionSession> clone() const override {
    return std::make_unique<RelationshipInsertionSession>(*this);
  }

  // Appends the preview; when the descriptor cannot be made nothing is appended.
  void adjustCanvasContentForEnter(vellox::CanvasContent& content, const InteractionStateValues& stateValues,
                                   const DocumentStrings& strings, const vellox::CanvasChangeToken& changeToken) const;
  // Replaces only the preview's descriptor; when that throws the preview keeps the old one.
  void adjustCanvasContentForUpdate(vellox::CanvasContent& content, const InteractionStateValues& stateValues,
                                    const DocumentStrings& strings, const vellox::CanvasChangeToken& changeToken) const;
  void adjustCanvasContentForExit(vellox::CanvasContent& content, const InteractionStateValues& stateValues,
                                  const DocumentStrings& strings, const vellox::CanvasChangeToken& changeToken) const;

  // Nothing on the canvas is shown moved or reordered while a relationship is drawn.
  static std::optional<InteractiveOrdering> interactiveOrdering(const Parameters&) { return std::nullopt; }
  static std::optional<InteractiveGeometry> interactiveGeometry(const State&) { return std::nullopt; }

  // What the preview shows: the drag preview without a type descriptor, the untyped one for
  // `missing`, the typed one (selected type without label, edited values with the sample label)
  // otherwise. Throws elementMissing and elementTypeMissing for the elements at the ends and
  // relationshipTypeMissing for an existing type the diagram lacks.
  RelationshipPreviewDescriptor makePreviewDescriptor(const plexa_model::Diagram& diagram,
                                                      const ObjectStrings& objectStrings) const;
  // Detached for every mouse-point target, else attached at the target's anchor with the
  // element's stored geometry and shape.
  plexa_model::RelationshipEndInteractiveAttachmentDescriptor loadTargetAttachmentDescriptor(
      const plexa_model::Diagram& diagram) const;

  Parameters parameters;
  State state;
  std::shared_ptr<const vellox::TextMeasurer> textMeasurer;
};

// The reductions of RelationshipInsertionSessionAction.
class RelationshipInsertionSessionReducer {
 public:
  explicit RelationshipInsertionSessionReducer(SessionReductionContext context) : context_(std::move(context)) {}

  void reduce(const RelationshipInsertionSessionAction& action, DocumentState& state) const;

  // The route and the preview are worked out first, so a missing element or type leaves
  // selection, hover, menu, cursor and any running session as they were; then nothing stays
  // selected or hovered, the menu hides, the cursor becomes the route-head crosshair and the
  // session starts with its drag preview.
  void begin(const plexa_model::ElementInteractiveAnchorPointer& sourceAnchorPointer,
             const plexa_model::RelationshipInteractiveInsertionTarget& target, DocumentState& state) const;
  // Nothing without a running relationship insertion. The route to the target (reaching into
  // inner anchors where that fits) replaces the session's, and the target's anchor is marked
  // covered on a shown attachment overlay.
  void updateTarget(const plexa_model::RelationshipInteractiveInsertionTarget& target, DocumentState& state) const;
  // Nothing without a running relationship insertion. The first type update ends the drawing:
  // the cursor goes back and the route to the last target is no longer extended; every one then
  // sets the type the preview shows.
  void updateType(const ObjectInsertionSessionTypeDescriptor<plexa_model::RelationshipType>& typeDescriptor,
                  DocumentState& state) const;
  // Clears the momentary cursor and ends the running session, whatever its kind. The diagram is
  // not changed.
  void finish(DocumentState& state) const;

 private:
  SessionReductionContext context_;
};

// The target at the mouse: the grid point nearest to `position` (canvas coordinates; ties to
// even), as `mousePointInsideSourceElement` or as a `regular` mouse point by the mode. A point
// that rounds to the source anchor's own point is moved one grid unit outwards from its edge
// (up for the centre), so the route never has zero length. Throws elementMissing when the
// source element is gone.
plexa_model::RelationshipInteractiveInsertionTarget relationshipInsertionTargetAtMousePoint(
    const vellox::Point& position, const DocumentState& state,
    const plexa_model::ElementInteractiveAnchorPointer& sourceAnchorPointer,
    RelationshipInsertionTargetSelectionMode targetSelectionMode);

}  // namespace plexa_core
