#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "plexa_core/interaction/InteractionSessionLifecycle.h"
#include "plexa_core/services/ErrorContext.h"
#include "plexa_core/store/DocumentState.h"
#include "plexa_core/store/DocumentStrings.h"
#include "plexa_core/store/InteractionState.h"
#include "plexa_core/store/InteractiveGeometry.h"
#include "plexa_core/store/SessionActions.h"
#include "plexa_model/diagram/Diagram.h"
#include "plexa_model/grid/GridVector.h"
#include "vellox/scene/CanvasContent.h"
#include "vellox/scene/TextMeasurer.h"

namespace plexa_core {

struct DuplicationSessionParameters {
  // The objects being copied, as they stand in the diagram. Shared: the session is copied on
  // every drag step and the sub-diagram never changes.
  std::shared_ptr<const plexa_model::Diagram> subDiagram;
};

struct DuplicationSessionState {
  plexa_model::GridVector delta = plexa_model::GridVector::zero();
};

// A selection dragged as a copy: one preview object on the interaction layer follows the pointer;
// the diagram and its canvas objects are left alone.
class DuplicationSession final : public InteractionSession {
 public:
  using Parameters = DuplicationSessionParameters;
  using State = DuplicationSessionState;

  DuplicationSession(Parameters parameters, State state, std::shared_ptr<const vellox::TextMeasurer> textMeasurer,
                     ErrorContext errorContext)
      : parameters(std::move(parameters)),
        state(state),
        textMeasurer(std::move(textMeasurer)),
        errorContext(std::move(errorContext)) {}
  std::unique_ptr<InteractionSession> clone() const override { return std::make_unique<DuplicationSession>(*this); }

  // Appends the preview at the current delta. A preview that cannot be built for one object
  // reports to the error context and shows what was built before it.
  void adjustCanvasContentForEnter(vellox::CanvasContent& content, const InteractionStateValues& stateValues,
                                   const DocumentStrings& strings, const vellox::CanvasChangeToken& changeToken) const;
  // Replaces only the preview's descriptor.
  void adjustCanvasContentForUpdate(vellox::CanvasContent& content, const InteractionStateValues& stateValues,
                                    const DocumentStrings& strings, const vellox::CanvasChangeToken& changeToken) const;
  // Removes the preview.
  void adjustCanvasContentForExit(vellox::CanvasContent& content, const InteractionStateValues& stateValues,
                                  const DocumentStrings& strings, const vellox::CanvasChangeToken& changeToken) const;

  static std::optional<InteractiveOrdering> interactiveOrdering(const Parameters&) { return std::nullopt; }
  static std::optional<InteractiveGeometry> interactiveGeometry(const State&) { return std::nullopt; }

  Parameters parameters;
  State state;
  std::shared_ptr<const vellox::TextMeasurer> textMeasurer;
  ErrorContext errorContext;
};

// Reduces the duplication session's begin, update and finish. The finish ends whatever session
// runs.
class DuplicationSessionReducer {
 public:
  DuplicationSessionReducer(const DocumentStrings& strings, std::shared_ptr<const vellox::TextMeasurer> textMeasurer,
                            ErrorContext errorContext, std::function<vellox::CanvasChangeToken()> changeToken)
      : strings_(strings),
        textMeasurer_(std::move(textMeasurer)),
        errorContext_(std::move(errorContext)),
        changeToken_(std::move(changeToken)) {}

  void reduce(const DuplicationSessionAction& action, DocumentState& state) const;

 private:
  const DocumentStrings& strings_;
  std::shared_ptr<const vellox::TextMeasurer> textMeasurer_;
  ErrorContext errorContext_;
  std::function<vellox::CanvasChangeToken()> changeToken_;
};

}  // namespace plexa_core
