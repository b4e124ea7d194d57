#pragma once

#include "plexa_core/interaction/InteractionSessionLifecycle.h"
#include "plexa_core/interaction/SessionReductionContext.h"
#include "plexa_core/store/DocumentState.h"
#include "plexa_core/store/InteractionState.h"
#include "plexa_core/store/SessionActions.h"
#include "plexa_model/diagram/Relationship.h"
#include "plexa_model/diagram/RelationshipEnd.h"
#include "plexa_model/diagram/RelationshipLabel.h"
#include "plexa_model/diagram/RelationshipLabelGeometry.h"
#include "toolwerk/IdentifierOf.h"

// The session type itself, RelationshipLabelInsertionSession, is declared with the interaction
// state, whose queries test for it.
namespace plexa_core {

// The reductions of RelationshipLabelInsertionSessionAction: while a new label's caption is typed,
// its box is shown on the label-insertion layer; the diagram is not touched.
class RelationshipLabelInsertionSessionReducer {
 public:
  explicit RelationshipLabelInsertionSessionReducer(SessionReductionContext context) : context_(std::move(context)) {}

  void reduce(const RelationshipLabelInsertionSessionAction& action, DocumentState& state) const;

  // The label style and the box of the empty caption are worked out first, so a missing
  // relationship or type changes nothing; then the selection, hover and menu are cleared and the
  // session starts with its insertion object.
  void begin(const toolwerk::IdentifierOf<plexa_model::Relationship>& relationshipIdentifier,
             plexa_model::RelationshipLabelPosition labelPosition, DocumentState& state) const;
  // Nothing without a running label insertion. The box of the new caption is computed first;
  // then the hover and menu go and the session takes caption and box.
  void update(const plexa_model::RelationshipLabelCaption& newCaption, DocumentState& state) const;
  // Nothing without a running label insertion; else ends it and selects its relationship alone.
  void finish(DocumentState& state) const;

  // Where a label with this caption would go: centred on the route's middle, measured at the base
  // zoom level no wider than 10 grid units and at least 2 × 1. Throws relationshipMissing,
  // relationshipTypeMissing.
  plexa_model::RelationshipLabelGeometry computeGeometryForCaption(
      plexa_model::RelationshipLabelPosition position,
      const toolwerk::IdentifierOf<plexa_model::Relationship>& relationshipIdentifier,
      const plexa_model::RelationshipLabelCaption& caption, const DocumentState& state) const;

 private:
  SessionReductionContext context_;
};

}  // namespace plexa_core
