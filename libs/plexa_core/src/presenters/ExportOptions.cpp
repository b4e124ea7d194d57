#include "plexa_core/presenters/ExportOptions.h"

#include "toolwerk/DebugDescription.h"
#include "toolwerk/FatalError.h"

namespace plexa_core {

ExportOptions::ExportOptions(bool showGrid, bool transparentBackground, plexa_model::SubGridScalar margin,
                             float scaleFactor)
    : showGrid_(showGrid), transparentBackground_(transparentBackground), margin_(margin), scaleFactor_(scaleFactor) {
  toolwerk::precondition(margin.value >= 0, "The export margin must not be negative.");
  // Written so that NaN fails too.
  toolwerk::precondition(scaleFactor > 0, "The export scale factor must be greater than 0.");
}

ExportOptions ExportOptions::forExport(bool showGrid, bool transparentBackground) {
  return ExportOptions(showGrid, transparentBackground, marginForExport, defaultScaleFactor);
}

ExportOptions ExportOptions::forCopy() { return ExportOptions(false, true, marginForCopy, defaultScaleFactor); }

std::string ExportOptions::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponent("ExportOptions")
      .addBodyComponent("showGrid", showGrid_)
      .addBodyComponent("transparentBackground", transparentBackground_)
      .addBodyComponent("margin", margin_.value)
      .addBodyComponent("scaleFactor", scaleFactor_)
      .build();
}

}  // namespace plexa_core
