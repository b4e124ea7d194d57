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

// The media type of the format's files, as the desktop and the clipboard name it; anything but
// PNG is written as PDF.
constexpr std::string_view mimeType(ExportFormat format) {
  return format == ExportFormat::png ? "image/png" : "application/pdf";
}

}  // namespace plexa_core
