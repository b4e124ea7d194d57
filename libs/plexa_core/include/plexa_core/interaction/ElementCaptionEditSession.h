#pragma once

#include "plexa_core/interaction/InteractionSessionLifecycle.h"
#include "plexa_core/interaction/SessionReductionContext.h"
#include "plexa_core/store/DocumentState.h"
#include "plexa_core/store/InteractionState.h"
#include "plexa_core/store/SessionActions.h"
#include "plexa_model/diagram/Element.h"
#include "toolwerk/IdentifierOf.h"

// The session type itself, ElementCaptionEditSession, is declared with the interaction state,
// whose queries test for it.
namespace plexa_core {

// The reductions of ElementCaptionEditSessionAction: the element refits live to the caption
// being typed while the diagram keeps the old one.
class ElementCaptionEditSessionReducer {
 public:
  explicit ElementCaptionEditSessionReducer(SessionReductionContext context) : context_(std::move(context)) {}

  void reduce(const ElementCaptionEditSessionAction& action, DocumentState& state) const;

  // The model's begin effect and the interactive geometry are computed before the selection
  // changes: a missing element leaves everything as it was. The hover stays.
  void begin(const toolwerk::IdentifierOf<plexa_model::Element>& elementIdentifier,
             const plexa_model::ElementCaption& initialCaption, bool isInsertion, DocumentState& state) const;
  // Nothing without a running caption edit. The geometry for the new caption is computed
  // first; then the hover and the hover menu go and the session takes the caption.
  void update(const plexa_model::ElementCaption& newCaption, DocumentState& state) const;
  // Ends whatever session runs.
  void finish(DocumentState& state) const;

 private:
  SessionReductionContext context_;
};

}  // namespace plexa_core
