#include "plexa_core/events/UIRequests.h"

#include "toolwerk/DebugDescription.h"

namespace plexa_core {

TextEditorUIRequest TextEditorUIRequest::translated(const vellox::Vector& vector) const {
  struct Translation {
    const vellox::Vector& vector;
    TextEditorUIRequest operator()(const Show& c) const { return show(c.configuration.translated(vector)); }
    TextEditorUIRequest operator()(const UpdateSelection& c) const { return updateSelection(c.request.translated(vector)); }
    TextEditorUIRequest operator()(const UpdateGeometry& c) const { return updateGeometry(c.geometry.translated(vector)); }
    TextEditorUIRequest operator()(const UpdateForZoom& c) const {
      return updateForZoom(c.geometry.translated(vector), c.textStyle);
    }
    TextEditorUIRequest operator()(const Hide&) const { return hide(); }
  };
  return std::visit(Translation{vector}, case_);
}

std::string ContextMenuUIRequest::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponent(debugTypeName)
      .addBodyComponent("position", position_)
      .addBodyComponent("descriptor", descriptor_)
      .build();
}

}  // namespace plexa_core
