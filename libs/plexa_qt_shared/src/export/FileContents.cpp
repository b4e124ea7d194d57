#include "plexa_qt_shared/export/FileContents.h"

#include <system_error>

#include "basewerk/FileWriting.h"

namespace plexa_qt_shared {

void FileContents::write(const std::filesystem::path& path) const {
  auto written = isData() ? basewerk::writeFileAtomically(path, dataValue()) : basewerk::writeFileAtomically(path, stringValue());
  if (!written)
    throw std::filesystem::filesystem_error(written.error().reason, path,
                                            std::error_code(written.error().code, std::generic_category()));
}

std::string_view fileType(plexa_core::ExportFormat format) {
  switch (format) {
    case plexa_core::ExportFormat::pdf: return "application/pdf";
    case plexa_core::ExportFormat::png: return "image/png";
  }
  return "application/pdf";
}

}  // namespace plexa_qt_shared
