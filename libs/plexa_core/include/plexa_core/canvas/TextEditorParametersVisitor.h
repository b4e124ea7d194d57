#pragma once

#include <optional>
#include <utility>

#include "plexa_core/canvas/EditableTextInstance.h"
#include "plexa_core/canvas/TextEditorGeometry.h"
#include "vellox/geometry/Point.h"
#include "vellox/scene/Canvas.h"
#include "vellox/scene/Component.h"

namespace plexa_core {

// Finds, in post order, the edited text component of one instance and records what the
// in-place editor needs of it; a component of the instance that is not being edited is passed
// over. The first match ends the walk, so the innermost (or, among
// siblings, the first visited) wins.
class TextEditorParametersComponentVisitor {
 public:
  explicit TextEditorParametersComponentVisitor(EditableTextInstance instance) : instance_(std::move(instance)) {}

  void visitComponent(const vellox::Component& component, const vellox::Point& absolutePosition, bool& shouldTerminate);

  const EditableTextInstance& instance() const { return instance_; }
  const std::optional<TextEditorParameters>& parameters() const { return parameters_; }

 private:
  EditableTextInstance instance_;
  std::optional<TextEditorParameters> parameters_;
};

// Walks each object it is handed with a component visitor of its instance; stops the canvas walk
// at the first object that holds the text.
class TextEditorParametersCanvasVisitor {
 public:
  using ComponentVisitor = TextEditorParametersComponentVisitor;

  explicit TextEditorParametersCanvasVisitor(EditableTextInstance instance) : instance_(std::move(instance)) {}

  void visitObject(const vellox::CanvasObjectIdentifier& identifier,
                   const vellox::VisitRootComponent<ComponentVisitor>& visitRootComponent, bool& shouldTerminate);

  const EditableTextInstance& instance() const { return instance_; }
  const std::optional<TextEditorParameters>& parameters() const { return parameters_; }

 private:
  EditableTextInstance instance_;
  std::optional<TextEditorParameters> parameters_;
};

// The text and geometry of the instance as the canvas draws it, looking only into the canvas
// object the instance names; none when that object is missing or draws no edited text of the
// instance (a caption nobody edits gives none).
std::optional<TextEditorParameters> extractTextEditorParameters(const vellox::Canvas& canvas,
                                                                const EditableTextInstance& instance);

}  // namespace plexa_core
