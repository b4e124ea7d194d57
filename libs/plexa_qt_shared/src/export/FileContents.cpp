#include "plexa_qt_shared/export/FileContents.h"

#include <system_error>

#include <QSaveFile>
#include <QString>

namespace plexa_qt_shared {

void FileContents::write(const std::filesystem::path& path) const {
  QSaveFile file(QString::fromStdString(path.string()));
  const auto fail = [&](const QString& what) {
    throw std::filesystem::filesystem_error(what.toStdString(), path, std::make_error_code(std::errc::io_error));
  };
  if (!file.open(QIODevice::WriteOnly)) fail(file.errorString());
  const char* bytes = nullptr;
  qint64 size = 0;
  if (isData()) {
    bytes = reinterpret_cast<const char*>(dataValue().data());
    size = static_cast<qint64>(dataValue().size());
  } else {
    bytes = stringValue().data();
    size = static_cast<qint64>(stringValue().size());
  }
  if (size > 0 && file.write(bytes, size) != size) {
    QString message = file.errorString();
    file.cancelWriting();
    fail(message);
  }
  if (!file.commit()) fail(file.errorString());
}

std::string_view fileType(plexa_core::ExportFormat format) {
  switch (format) {
    case plexa_core::ExportFormat::pdf: return "application/pdf";
    case plexa_core::ExportFormat::png: return "image/png";
  }
  return "application/pdf";
}

}  // namespace plexa_qt_shared
