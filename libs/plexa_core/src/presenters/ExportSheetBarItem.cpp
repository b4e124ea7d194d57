#include "plexa_core/presenters/ExportSheetBarItem.h"

namespace plexa_core {

ExportSheetImageBarItemVariant exportSheetImageBarItemVariant(std::string_view systemVersionString) {
  if (systemVersionString.starts_with("10.15")) return ExportSheetImageBarItemVariant::catalina;
  if (systemVersionString.starts_with("10.16") || systemVersionString.starts_with("11"))
    return ExportSheetImageBarItemVariant::bigSur;
  if (systemVersionString.starts_with("12")) return ExportSheetImageBarItemVariant::monterey;
  return exportSheetImageBarItemVariantLatest;
}

std::string_view toString(ExportSheetImageBarItemVariant variant) {
  switch (variant) {
    case ExportSheetImageBarItemVariant::catalina: return "catalina";
    case ExportSheetImageBarItemVariant::bigSur: return "bigSur";
    case ExportSheetImageBarItemVariant::monterey: return "monterey";
  }
  return "monterey";
}

}  // namespace plexa_core
