#pragma once

#include <memory>

#include "plexa_core/canvas/ThemeableCanvasObject.h"
#include "plexa_core/services/DynamicColorSet.h"
#include "vellox/scene/CanvasContent.h"
#include "vellox/scene/CanvasObject.h"

namespace plexa_core {

// A themed canvas object that also draws in the system's colours (selection, handles), which
// change while the document is open. Always themeable too: which of the set's halves it uses
// follows the theme's kind.
class DynamicColorableCanvasObject : public ThemeableCanvasObject {
 public:
  virtual const DynamicColorSet& dynamicColorSet() const = 0;
  // Replaces the stored set and nothing else; a null set stops the program.
  virtual void setDynamicColorSet(std::shared_ptr<const DynamicColorSet> dynamicColorSet) = 0;
  // A copy of the whole object with the set replaced, for
  // vellox::CanvasContent::changeUntypedObject.
  virtual vellox::AnyCanvasObject withDynamicColorSet(std::shared_ptr<const DynamicColorSet> dynamicColorSet) const = 0;

 protected:
  DynamicColorableCanvasObject() = default;
  DynamicColorableCanvasObject(const DynamicColorableCanvasObject&) = default;
  DynamicColorableCanvasObject& operator=(const DynamicColorableCanvasObject&) = default;
};

namespace canvas_content {

// Stamps every object of the content with the token and hands the set to those that are
// dynamic-colourable; the others keep their values. Every adopter receives the one shared set.
void setDynamicColorSet(vellox::CanvasContent& content, std::shared_ptr<const DynamicColorSet> dynamicColorSet,
                        const vellox::CanvasChangeToken& changeToken);

}  // namespace canvas_content

}  // namespace plexa_core
