#pragma once

#include "plexa_core/interaction/InteractionSessionLifecycle.h"
#include "plexa_core/interaction/SessionReductionContext.h"
#include "plexa_core/store/DocumentState.h"
#include "plexa_core/store/InteractionState.h"
#include "plexa_core/store/SessionActions.h"
#include "plexa_model/diagram/Relationship.h"
#include "plexa_model/diagram/RelationshipLabel.h"
#include "toolwerk/IdentifierOf.h"

// The session type itself, RelationshipLabelCaptionEditSession, is declared with the interaction
// state, whose queries test for it.
namespace plexa_core {

// The reductions of RelationshipLabelCaptionEditSessionAction: the label refits live to the
// caption being typed, drawn on top, while the diagram keeps the old caption.
class RelationshipLabelCaptionEditSessionReducer {
 public:
  explicit RelationshipLabelCaptionEditSessionReducer(SessionReductionContext context)
      : context_(std::move(context)) {}

  void reduce(const RelationshipLabelCaptionEditSessionAction& action, DocumentState& state) const;

  // The model's begin effect and the interactive geometry come first, so a missing label changes
  // nothing; then selection, hover and menu are cleared and the session starts.
  void begin(const toolwerk::IdentifierOf<plexa_model::Relationship>& relationshipIdentifier,
             const toolwerk::IdentifierOf<plexa_model::RelationshipLabel>& labelIdentifier,
             const plexa_model::RelationshipLabelCaption& initialCaption, DocumentState& state) const;
  // Nothing without a running label caption edit. The geometry for the new caption comes first;
  // then the hover and menu go and the session takes the caption.
  void update(const plexa_model::RelationshipLabelCaption& newCaption, DocumentState& state) const;
  // Nothing without a running label caption edit; else ends it and selects its relationship alone.
  void finish(DocumentState& state) const;

 private:
  SessionReductionContext context_;
};

}  // namespace plexa_core
