#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QProcess>
#include <QStandardPaths>
#include <QString>

#include "CliTestSupport.h"
#include "SampleDiagram.h"
#include "plexa_cli/intents/ExportDocumentIntentHandler.h"

namespace plexa_test_paths {
extern const char* const samplesFolder;
}  // namespace plexa_test_paths

namespace plexa_cli {
namespace {

using namespace plexa_cli_test;

const fs::path sampleDocumentPath = fs::path(plexa_test_paths::samplesFolder) / "flowchart.plexa";

// The committed sample is exactly what the generator writes: rerun plexa-sample-generator after
// changing SampleDiagram.h.
TEST(SampleDocument, IsWhatTheGeneratorWrites) {
  const plexa_model::DocumentSerializer serializer;
  auto generated = serializer.serialize(plexa_model::DocumentContent(plexa_samples::makeSampleDiagram()));
  ASSERT_TRUE(generated.has_value());
  EXPECT_EQ(readToolsTestFile(sampleDocumentPath), *generated);

  auto content = serializer.deserialize(readToolsTestFile(sampleDocumentPath), false);
  ASSERT_TRUE(content.has_value()) << content.error().underlyingError.debugDescription();
  EXPECT_EQ(content->diagram.elementIndices().size(), 7u);
  EXPECT_EQ(content->diagram.relationshipIndices().size(), 6u);
  EXPECT_EQ(content->diagram.relationshipLabelIndices().size(), 2u);
}

TEST(SampleDocument, ExportsToAPdfWhoseTextHoldsTheCaptions) {
  ensureToolsTestApplication();
  ExportDocumentIntentResponse response = ExportDocumentIntentHandler().handle(
      {IntentFile{readToolsTestFile(sampleDocumentPath), "flowchart.plexa", std::string(documentTypeIdentifier)},
       IntentsExportFormat::unspecified, std::nullopt, std::nullopt});
  ASSERT_EQ(response.code, ExportDocumentIntentResponseCode::success) << response.failureReason;
  ToolsTestFolder folder;
  writeToolsTestFile(folder / "sample.pdf", response.outputFile->data);

  const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
  ASSERT_FALSE(pdftotext.isEmpty()) << "pdftotext is missing: install poppler-utils (scripts/setup)";
  QProcess process;
  process.start(pdftotext, {QString::fromStdString((folder / "sample.pdf").string()), QStringLiteral("-")});
  ASSERT_TRUE(process.waitForFinished(60'000));
  // Words rather than whole captions: a caption may break over two lines.
  const std::string text = process.readAllStandardOutput().toStdString();
  for (const char* word : {"Order", "received", "Read", "order", "stock?", "Pack", "ship", "Done", "Reorder", "phone."})
    EXPECT_NE(text.find(word), std::string::npos) << word << " in:\n" << text;
}

}  // namespace
}  // namespace plexa_cli
