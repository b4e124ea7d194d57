#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "plexa_cli/intents/ExportDocumentIntent.h"
#include "plexa_core/presenters/ExportFormat.h"

namespace plexa_cli {

// The media type of document files.
inline constexpr std::string_view documentTypeIdentifier = "application/x-plexa-diagram";

// Exports the document file of an export intent with the editor's exporter, renderer, text
// measurer, writers and object strings. Each request makes its own serializer, renderer, text
// measurer and writer and keeps nothing; the input is upgraded in memory and never written.
// Needs the QGuiApplication (text layout) and, for the editor's look, the registered fonts.
class ExportDocumentIntentHandler {
 public:
  // Completes synchronously: 100 without an input file, 101 when the input is no readable
  // document (an older format version is upgraded first), 102 when the export fails, otherwise
  // 4 with the exported file.
  ExportDocumentIntentResponse handle(const ExportDocumentIntent& intent) const;
  // The same, letting the input file's bytes go once they are decoded: the export's peak memory
  // holds the document once, decoded.
  ExportDocumentIntentResponse handle(ExportDocumentIntent&& intent) const;

 private:
  // `releasedInput`, when given, is the intent's input bytes, emptied once decoded.
  static ExportDocumentIntentResponse respond(const ExportDocumentIntent& intent,
                                              std::vector<std::uint8_t>* releasedInput);
};

// 2 is PNG; 0 and 1 are PDF.
plexa_core::ExportFormat exportFormat(IntentsExportFormat format);

// The input's name with its extension replaced by the format's ("x.plexa" gives "x.pdf"), or
// the extension added when it has none. Keeping the input's name whole would give a PDF named
// "x.plexa".
std::string exportedFileName(std::string_view inputFileName, plexa_core::ExportFormat format);

}  // namespace plexa_cli
