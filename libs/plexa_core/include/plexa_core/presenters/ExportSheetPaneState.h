#pragma once

#include "records/values/Record.h"

namespace plexa_core {

// The options of the export sheet's PDF pane, kept as a preference.
struct ExportSheetPDFPaneState {
  bool showGrid = false;

  // "showGrid" is required and must be a Boolean.
  static ExportSheetPDFPaneState fromRecord(const records::Record& record) {
    return {record.decode<bool>("showGrid")};
  }
  records::Record makeRecord() const { return {{"showGrid", showGrid}}; }

  bool operator==(const ExportSheetPDFPaneState&) const = default;
};

// The options of the export sheet's image pane, kept as a preference.
struct ExportSheetImagePaneState {
  bool showGrid = false;
  bool transparentBackground = true;

  // Both keys are required and must be Booleans.
  static ExportSheetImagePaneState fromRecord(const records::Record& record) {
    return {record.decode<bool>("showGrid"), record.decode<bool>("transparentBackground")};
  }
  records::Record makeRecord() const {
    return {{"showGrid", showGrid}, {"transparentBackground", transparentBackground}};
  }

  bool operator==(const ExportSheetImagePaneState&) const = default;
};

}  // namespace plexa_core
