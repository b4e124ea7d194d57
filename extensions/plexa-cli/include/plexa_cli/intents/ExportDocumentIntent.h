#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plexa_cli {

// A file handed to or returned from an intent: its bytes, its name (no folder) and the media
// type of its contents.
struct IntentFile {
  std::vector<std::uint8_t> data;
  std::string fileName;
  std::string typeIdentifier;

  bool operator==(const IntentFile&) const = default;
};

// The export intent's format parameter; "unspecified" exports a PDF.
enum class IntentsExportFormat : std::int64_t { unspecified = 0, pdf = 1, png = 2 };

// Exactly 0 to 2.
std::optional<IntentsExportFormat> intentsExportFormat(std::int64_t rawValue);

// Whether a raw value is one of an intent response's codes: the standard codes 0 to 6, or one
// of its own from 100 to `lastCustomCode`.
constexpr bool isIntentResponseCode(std::int64_t rawValue, std::int64_t lastCustomCode) {
  return (rawValue >= 0 && rawValue <= 6) || (rawValue >= 100 && rawValue <= lastCustomCode);
}

// The standard intent-response codes 0 to 6 and the export's own 100 to 102.
enum class ExportDocumentIntentResponseCode : std::int64_t {
  unspecified = 0,
  ready = 1,
  continueInApp = 2,
  inProgress = 3,
  success = 4,
  failure = 5,
  failureRequiringAppLaunch = 6,
  // No input file was given.
  noInputFile = 100,
  // The input cannot be read as a document: damaged, not a document, too new, too old, or its
  // upgrade failed.
  inputNotADocument = 101,
  // The export or its writer failed.
  exportFailed = 102,
};

// Exactly 0 to 6 and 100 to 102.
std::optional<ExportDocumentIntentResponseCode> exportDocumentIntentResponseCode(std::int64_t rawValue);
std::string_view toString(ExportDocumentIntentResponseCode code);

// Turns a document file into a PDF document or a PNG image. Absent flags are off.
struct ExportDocumentIntent {
  std::optional<IntentFile> inputFile;
  IntentsExportFormat format = IntentsExportFormat::unspecified;
  std::optional<bool> showGrid;
  std::optional<bool> transparentBackground;

  bool operator==(const ExportDocumentIntent&) const = default;
};

// The answer to an export intent: its code and, on success, the exported file. A failure also
// says in a few words why, for the one line a command prints.
struct ExportDocumentIntentResponse {
  ExportDocumentIntentResponseCode code = ExportDocumentIntentResponseCode::unspecified;
  std::optional<IntentFile> outputFile;
  std::string failureReason;

  bool operator==(const ExportDocumentIntentResponse&) const = default;
};

}  // namespace plexa_cli
