#pragma once

#include <memory>
#include <optional>

#include "plexa_core/canvas/ElementPreviewDescriptor.h"
#include "plexa_core/interaction/InteractionSessionLifecycle.h"
#include "plexa_core/interaction/SessionReductionContext.h"
#include "plexa_core/services/ObjectStrings.h"
#include "plexa_core/store/DocumentState.h"
#include "plexa_core/store/InteractionState.h"
#include "plexa_core/store/SessionActions.h"
#include "plexa_model/diagram/Diagram.h"
#include "plexa_model/grid/GridPoint.h"
#include "plexa_model/types/ElementType.h"
#include "vellox/scene/TextMeasurer.h"

namespace plexa_core {

struct ElementInsertionSessionParameters {};

struct ElementInsertionSessionState {
  // A drag from the palette rather than a click insertion through the palette popover.
  bool isDrag = false;
  ObjectInsertionSessionTypeDescriptor<plexa_model::ElementType> typeDescriptor;
  plexa_model::GridPoint centerPoint;
};

// Where a new element will go and of which type, shown as the element preview on the
// interaction layer. The diagram is never touched: an ElementInsertionAction adds the element.
class ElementInsertionSession final : public InteractionSession {
 public:
  using Parameters = ElementInsertionSessionParameters;
  using State = ElementInsertionSessionState;

  ElementInsertionSession(State state, std::shared_ptr<const vellox::TextMeasurer> textMeasurer)
      : state(std::move(state)), textMeasurer(std::move(textMeasurer)) {}
  std::unique_ptr<InteractionSession> clone() const override {
    return std::make_unique<ElementInsertionSession>(*this);
  }

  // Appends the preview; a type the diagram lacks throws elementTypeMissing and adds nothing.
  void adjustCanvasContentForEnter(vellox::CanvasContent& content, const InteractionStateValues& stateValues,
                                   const DocumentStrings& strings, const vellox::CanvasChangeToken& changeToken) const;
  // Replaces only the preview's descriptor; when that throws the preview keeps the old one.
  void adjustCanvasContentForUpdate(vellox::CanvasContent& content, const InteractionStateValues& stateValues,
                                    const DocumentStrings& strings, const vellox::CanvasChangeToken& changeToken) const;
  void adjustCanvasContentForExit(vellox::CanvasContent& content, const InteractionStateValues& stateValues,
                                  const DocumentStrings& strings, const vellox::CanvasChangeToken& changeToken) const;

  static std::optional<InteractiveOrdering> interactiveOrdering(const Parameters&) { return std::nullopt; }
  static std::optional<InteractiveGeometry> interactiveGeometry(const State&) { return std::nullopt; }

  // What the preview shows for the state. Throws elementTypeMissing for an existing type the
  // diagram lacks.
  ElementPreviewDescriptor makePreviewDescriptor(const plexa_model::Diagram& diagram,
                                                 const ObjectStrings& objectStrings) const;

  Parameters parameters;
  State state;
  std::shared_ptr<const vellox::TextMeasurer> textMeasurer;
};

// The reductions of ElementInsertionSessionAction.
class ElementInsertionSessionReducer {
 public:
  explicit ElementInsertionSessionReducer(SessionReductionContext context) : context_(std::move(context)) {}

  void reduce(const ElementInsertionSessionAction& action, DocumentState& state) const;

  // The preview is worked out before anything changes: a missing type leaves any running
  // session and its preview as they were. Selection and hover are not touched.
  void begin(bool isDrag, const ObjectInsertionSessionTypeDescriptor<plexa_model::ElementType>& typeDescriptor,
             plexa_model::GridPoint centerPoint, DocumentState& state) const;
  void updateTypeViaPalette(const ObjectInsertionSessionTypeDescriptor<plexa_model::ElementType>& typeDescriptor,
                            DocumentState& state) const;
  void updatePositionViaDrag(plexa_model::GridPoint centerPoint, DocumentState& state) const;
  void finish(DocumentState& state) const;

 private:
  SessionReductionContext context_;
};

}  // namespace plexa_core
