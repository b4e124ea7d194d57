#include "plexa_cli/intents/ExportDocumentIntent.h"

namespace plexa_cli {

std::optional<IntentsExportFormat> intentsExportFormat(std::int64_t rawValue) {
  if (rawValue < 0 || rawValue > 2) return std::nullopt;
  return static_cast<IntentsExportFormat>(rawValue);
}

std::optional<ExportDocumentIntentResponseCode> exportDocumentIntentResponseCode(std::int64_t rawValue) {
  if (isIntentResponseCode(rawValue, 102))
    return static_cast<ExportDocumentIntentResponseCode>(rawValue);
  return std::nullopt;
}

std::string_view toString(ExportDocumentIntentResponseCode code) {
  switch (code) {
    case ExportDocumentIntentResponseCode::unspecified: return "unspecified";
    case ExportDocumentIntentResponseCode::ready: return "ready";
    case ExportDocumentIntentResponseCode::continueInApp: return "continueInApp";
    case ExportDocumentIntentResponseCode::inProgress: return "inProgress";
    case ExportDocumentIntentResponseCode::success: return "success";
    case ExportDocumentIntentResponseCode::failure: return "failure";
    case ExportDocumentIntentResponseCode::failureRequiringAppLaunch: return "failureRequiringAppLaunch";
    case ExportDocumentIntentResponseCode::noInputFile: return "noInputFile";
    case ExportDocumentIntentResponseCode::inputNotADocument: return "inputNotADocument";
    case ExportDocumentIntentResponseCode::exportFailed: return "exportFailed";
  }
  return "unspecified";
}

}  // namespace plexa_cli
