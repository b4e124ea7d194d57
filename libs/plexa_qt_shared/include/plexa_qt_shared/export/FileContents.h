#pragma once

#include <any>
#include <concepts>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "plexa_core/presenters/ExportFormat.h"
#include "plexa_core/presenters/ExportScene.h"
#include "plexa_core/presenters/ExportWriter.h"

namespace plexa_qt_shared {

// The contents of an exported file: bytes, or text.
class FileContents {
 public:
  using Data = std::vector<std::uint8_t>;

  static FileContents data(Data bytes) { return FileContents(std::move(bytes)); }
  static FileContents string(std::string text) { return FileContents(std::move(text)); }

  bool isData() const { return std::holds_alternative<Data>(value_); }
  bool isString() const { return std::holds_alternative<std::string>(value_); }
  // Only for the matching case.
  const Data& dataValue() const { return std::get<Data>(value_); }
  const std::string& stringValue() const { return std::get<std::string>(value_); }

  // Writes the bytes, or the text as UTF-8, to `path` with basewerk's writeFileAtomically: the
  // file is replaced only once complete and on the disk, so a failed write leaves what was there.
  // Throws std::filesystem::filesystem_error naming the path and the system's error when the file
  // cannot be written.
  void write(const std::filesystem::path& path) const;

  bool operator==(const FileContents&) const = default;

 private:
  explicit FileContents(std::variant<Data, std::string> value) : value_(std::move(value)) {}

  std::variant<Data, std::string> value_;
};

// A wrapped writer's failure, its error value as it came.
struct FileContentsWritingError {
  std::any underlyingError;

  // The wrapped error when it is an `E`.
  template <class E>
  const E* underlyingErrorAs() const {
    return std::any_cast<E>(&underlyingError);
  }
};

// Makes any writer of bytes or of text a writer of file contents. Holds the wrapped writer for
// its whole life.
class FileContentsExportWriter {
 public:
  using Output = FileContents;
  using Error = FileContentsWritingError;

  template <plexa_core::ExportWriter Writer>
    requires std::same_as<typename Writer::Output, FileContents::Data> ||
             std::same_as<typename Writer::Output, std::string>
  explicit FileContentsExportWriter(Writer writer)
      : writeScene_([wrapped = std::make_shared<Writer>(std::move(writer))](
                        const plexa_core::ExportScene& scene) -> std::expected<Output, Error> {
          auto result = wrapped->writeScene(scene);
          if (!result) return std::unexpected(FileContentsWritingError{std::any(result.error())});
          if constexpr (std::same_as<typename Writer::Output, std::string>) {
            return FileContents::string(std::move(*result));
          } else {
            return FileContents::data(std::move(*result));
          }
        }) {}

  std::expected<Output, Error> writeScene(const plexa_core::ExportScene& scene) const { return writeScene_(scene); }

 private:
  std::function<std::expected<Output, Error>(const plexa_core::ExportScene&)> writeScene_;
};

// The media type of a format's files.
std::string_view fileType(plexa_core::ExportFormat format);

}  // namespace plexa_qt_shared
