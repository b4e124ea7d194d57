#include "plexa_cli/documents/DocumentFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <QSaveFile>
#include <QString>

namespace plexa_cli {

namespace {

std::string systemReason(int error) { return std::strerror(error); }

// Closes the descriptor on every way out.
class DocumentFileDescriptor {
 public:
  explicit DocumentFileDescriptor(int descriptor) : descriptor_(descriptor) {}
  ~DocumentFileDescriptor() {
    if (descriptor_ >= 0) ::close(descriptor_);
  }
  DocumentFileDescriptor(const DocumentFileDescriptor&) = delete;
  DocumentFileDescriptor& operator=(const DocumentFileDescriptor&) = delete;
  int get() const { return descriptor_; }

 private:
  int descriptor_;
};

}  // namespace

std::expected<std::vector<std::uint8_t>, std::string> readDocumentFile(const std::filesystem::path& path) {
  DocumentFileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.get() < 0) return std::unexpected(systemReason(errno));
  struct stat status {};
  if (::fstat(file.get(), &status) != 0) return std::unexpected(systemReason(errno));
  if (S_ISDIR(status.st_mode)) return std::unexpected(systemReason(EISDIR));
  if (!S_ISREG(status.st_mode)) return std::unexpected(std::string("not a regular file"));

  std::vector<std::uint8_t> bytes;
  bytes.reserve(static_cast<std::size_t>(status.st_size));
  std::uint8_t buffer[64 * 1024];
  for (;;) {
    const ssize_t count = ::read(file.get(), buffer, sizeof buffer);
    if (count < 0) {
      if (errno == EINTR) continue;
      return std::unexpected(systemReason(errno));
    }
    if (count == 0) break;
    bytes.insert(bytes.end(), buffer, buffer + count);
  }
  return bytes;
}

std::optional<std::string> writeExportedFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  QSaveFile file(QString::fromStdString(path.string()));
  if (!file.open(QIODevice::WriteOnly)) return file.errorString().toStdString();
  const auto size = static_cast<qint64>(bytes.size());
  if (file.write(reinterpret_cast<const char*>(bytes.data()), size) != size) {
    std::string reason = file.errorString().toStdString();
    file.cancelWriting();
    return reason;
  }
  if (!file.commit()) return file.errorString().toStdString();
  return std::nullopt;
}

std::string describeDocumentReadFailure(const plexa_model::DocumentDeserializationError& error) {
  using Error = records::RecordTreeDeserializationError;
  const Error& underlying = error.underlyingError;
  if (underlying.is<Error::CorruptedData>()) return "not a Plexa document, or a damaged one";
  if (underlying.is<Error::MigrationError>()) return "the upgrade from its older format version failed";
  if (underlying.is<Error::OutdatedSourceSchemaVersion>()) return "written in a format version too old to read";
  if (underlying.is<Error::OutdatedTargetSchemaVersion>()) return "written by a newer version of Plexa";
  return "its upgrade from an older format version was declined";
}

}  // namespace plexa_cli
