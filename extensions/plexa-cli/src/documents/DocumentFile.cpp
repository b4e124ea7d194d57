#include "plexa_cli/documents/DocumentFile.h"

#include "basewerk/FileWriting.h"
#include "basewerk/InPlaceWriteJournal.h"
#include "plexa_qt_shared/handoff/RegularFile.h"

#include <cctype>
#include <system_error>

#include "records/tree/RecordTree.h"

namespace plexa_cli {

namespace {

std::string documentFileTooLargeReason() {
  return "larger than " + std::to_string(maximumDocumentFileSize / (1024 * 1024)) + " MiB, the most a document file may have";
}

}  // namespace

std::expected<std::vector<std::uint8_t>, std::string> readDocumentFile(const std::filesystem::path& path) {
  auto bytes = plexa_qt_shared::readRegularFileBytes(path, maximumDocumentFileSize);
  if (!bytes && bytes.error().tooLarge) return std::unexpected(documentFileTooLargeReason());
  if (!bytes) return std::unexpected(std::move(bytes.error().reason));
  return std::move(*bytes);
}

std::optional<std::string> documentFileSizeRefusal(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error || size <= maximumDocumentFileSize) return std::nullopt;
  return documentFileTooLargeReason();
}

std::optional<std::string> interruptedSaveRefusal(const std::filesystem::path& path) {
  std::optional<basewerk::InterruptedWrite> interrupted = basewerk::findInterruptedWrite(path);
  if (!interrupted || interrupted->state != basewerk::InterruptedWriteState::fileCut) return std::nullopt;
  return std::string("a save of it was interrupted; opening it in Plexa puts it back to its last saved version");
}

bool wouldReplaceInput(const std::filesystem::path& input, const std::filesystem::path& output) {
  std::error_code error;
  return std::filesystem::equivalent(input, output, error);
}

std::optional<std::string> writeExportedFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes,
                                             bool durable) {
  basewerk::FileWriteOptions options;
  options.durable = durable;
  if (auto written = basewerk::writeFileAtomically(path, bytes, options); !written) {
    if (!written.error().refusingFolder.empty())
      return "the folder " + written.error().refusingFolder.string() + " does not allow new files (" +
             written.error().reason + ")";
    return std::move(written.error().reason);
  }
  return std::nullopt;
}

std::string lowercaseExtension(const std::filesystem::path& file) {
  std::string extension = file.extension().string();
  for (char& character : extension) character = static_cast<char>(std::tolower(static_cast<unsigned char>(character)));
  return extension;
}

bool isDocumentFile(const std::filesystem::path& name, std::span<const std::uint8_t> bytes) {
  return lowercaseExtension(name) == ".plexa" || records::decodeRecordTreeHeader(bytes).has_value();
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
