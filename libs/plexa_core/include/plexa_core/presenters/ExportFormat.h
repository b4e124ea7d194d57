#pragma once

#include <string_view>

namespace plexa_core {

// The file format of an export.
enum class ExportFormat { pdf, png };

constexpr std::string_view toString(ExportFormat format) {
  switch (format) {
    case ExportFormat::pdf: return "pdf";
    case ExportFormat::png: return "png";
  }
  return "pdf";
}

}  // namespace plexa_core
