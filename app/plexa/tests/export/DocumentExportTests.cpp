// The document's export flow end to end: the sheet on the window, the scripted save dialog and
// the files written (or not).

// The core before Qt: Qt's keyword macros would break its declarations.
#include "../window/DocumentWindowTestSupport.h"
#include "plexa_core/preferences/PreferenceKeys.h"
#include "plexa_core/presenters/ExportSheetPresenter.h"

#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "plexa_app/export/DocumentExport.h"
#include "plexa_app/export/ExportSheet.h"
#include "plexa_app/export/ExportSheetBar.h"

namespace plexa_app_document_test {

namespace {

using plexa_app::ExportSheetWindow;

class DocumentExportTest : public DocumentWindowTest {
 protected:
  // One element at grid (2, 3, 10, 4), in "Flow.plexa".
  std::shared_ptr<Document> openFlow() {
    return open(boxesDiagram({{"a", plexa_model::GridRect(2, 3, 10, 4)}}), "Flow.plexa");
  }
  void selectPane(std::int64_t index) {
    preferences->setValue(plexa_core::preference_keys::exportSheetSelectedPaneIndex(), index);
  }
  // Starts an export and presses the sheet's Export button; the save dialog answers `answer`.
  void exportThroughSheet(Document& document, std::optional<std::filesystem::path> answer) {
    dialogs->savePanelAnswers.push_back(std::move(answer));
    document.exportDocument();
    ExportSheetWindow* sheet = document.exportSheet();
    ASSERT_NE(sheet, nullptr);
    QTest::mouseClick(&sheet->contentViewController().exportButton(), Qt::LeftButton);
    // The save dialog runs a turn after the sheet ended.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
  }
  // Once the settings file is written: meanwhile its lock and new version lie beside it.
  std::vector<std::filesystem::path> filesInFolder() {
    controller().finishSettingsWrites();
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
      files.push_back(entry.path().filename());
    return files;
  }
  std::size_t exportsCounted() {
    return static_cast<std::size_t>(
        preferences->value(plexa_core::preference_keys::reviewDialogTriggerData()).eventCounts.documentExportCount);
  }
};

TEST_F(DocumentExportTest, TheImagePaneWritesAPNGOfTheDiagramWithATransparentOrThemeColouredCorner) {
  std::shared_ptr<Document> document = openFlow();
  selectPane(1);
  const std::size_t countedBefore = exportsCounted();
  exportThroughSheet(*document, folder.path() / "Flow.png");
  ASSERT_EQ(dialogs->savePanels.size(), 1u);
  EXPECT_EQ(dialogs->savePanels[0].nameFilter, "PNG (*.png)");
  EXPECT_EQ(dialogs->savePanels[0].defaultSuffix, "png");
  EXPECT_EQ(dialogs->savePanels[0].suggestedFileName, "Flow");
  EXPECT_TRUE(dialogs->alerts.empty());
  EXPECT_FALSE(document->isExportFlowRunning());
  EXPECT_EQ(exportsCounted(), countedBefore + 1);

  QImage transparent(QString::fromStdString((folder.path() / "Flow.png").string()), "PNG");
  ASSERT_FALSE(transparent.isNull());
  EXPECT_EQ(transparent.size(), QSize(270, 162));
  EXPECT_EQ(transparent.pixelColor(0, 0).alpha(), 0);
  // The element itself is drawn.
  EXPECT_EQ(transparent.pixelColor(135, 81).alpha(), 255);

  // Transparency off: the theme's canvas colour in the corner; a name without the extension gets it.
  preferences->setValue(plexa_core::preference_keys::exportSheetImagePaneState(),
                        plexa_core::ExportSheetImagePaneState{false, false});
  exportThroughSheet(*document, folder.path() / "Opaque");
  QImage opaque(QString::fromStdString((folder.path() / "Opaque.png").string()), "PNG");
  ASSERT_FALSE(opaque.isNull());
  const plexa_model::ThemeColor canvas = document->presenter()->store()->state().theme.values().canvasBackgroundColor;
  const QColor corner = opaque.pixelColor(0, 0);
  EXPECT_EQ(corner.alpha(), 255);
  EXPECT_NEAR(corner.redF(), canvas.red(), 1.0 / 255);
  EXPECT_NEAR(corner.greenF(), canvas.green(), 1.0 / 255);
  EXPECT_NEAR(corner.blueF(), canvas.blue(), 1.0 / 255);
}

TEST_F(DocumentExportTest, ThePDFPaneWritesOnePageOfTheDiagramsSizeInPoints) {
  std::shared_ptr<Document> document = openFlow();
  exportThroughSheet(*document, folder.path() / "Flow.pdf");
  ASSERT_EQ(dialogs->savePanels.size(), 1u);
  EXPECT_EQ(dialogs->savePanels[0].nameFilter, "PDF (*.pdf)");
  QFile file(QString::fromStdString((folder.path() / "Flow.pdf").string()));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  ASSERT_TRUE(bytes.startsWith("%PDF-"));
  // One page whose media box is 270 by 162 points.
  EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "), 1);
  QProcess pdfinfo;
  pdfinfo.start(QStringLiteral("pdfinfo"), {file.fileName()});
  if (pdfinfo.waitForStarted() && pdfinfo.waitForFinished()) {
    const QString info = QString::fromUtf8(pdfinfo.readAllStandardOutput());
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\b")))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+270 x 162 pts")))) << info.toStdString();
  } else {
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("/MediaBox \\[0 0 270 162\\]")).match(QString::fromLatin1(bytes)).hasMatch());
  }
}

TEST_F(DocumentExportTest, ADocumentNeverSavedProposesItsDisplayName) {
  std::shared_ptr<Document> document = controller().createNewDocument(plexa_model::Palette::universal());
  ASSERT_TRUE(document);
  QCoreApplication::processEvents();
  EXPECT_FALSE(document->fileUrl());
  EXPECT_EQ(document->suggestedExportFileName(), document->displayName());
  EXPECT_FALSE(document->displayName().empty());
}

TEST_F(DocumentExportTest, EveryWayOfCancellingWritesAndShowsNothingAndTheNextExportOpensASheetAtOnce) {
  std::shared_ptr<Document> document = openFlow();
  const std::vector<std::filesystem::path> filesBefore = filesInFolder();
  struct Way {
    const char* name;
    std::function<void(ExportSheetWindow&)> cancel;
  };
  const std::vector<Way> ways{
      {"Cancel",
       [](ExportSheetWindow& sheet) {
         QTest::mouseClick(&sheet.contentViewController().cancelButton(), Qt::LeftButton);
       }},
      {"Escape", [](ExportSheetWindow& sheet) { QTest::keyClick(&sheet, Qt::Key_Escape); }},
      {"window manager's close", [](ExportSheetWindow& sheet) { sheet.close(); }},
  };
  for (const Way& way : ways) {
    document->exportDocument();
    QPointer<ExportSheetWindow> sheet = document->exportSheet();
    ASSERT_TRUE(sheet) << way.name;
    EXPECT_TRUE(sheet->isVisible()) << way.name;
    EXPECT_EQ(sheet->parentWidget(), document->documentWindow()) << way.name;
    way.cancel(*sheet);
    EXPECT_FALSE(document->isExportFlowRunning()) << way.name;
    EXPECT_FALSE(sheet && sheet->isVisible()) << way.name;
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(sheet) << way.name << ": the sheet is released";
  }
  // Cancel in the save dialog.
  exportThroughSheet(*document, std::nullopt);
  EXPECT_EQ(dialogs->savePanels.size(), 1u);
  EXPECT_TRUE(dialogs->alerts.empty());
  EXPECT_EQ(filesInFolder(), filesBefore);

  // A second export command while the sheet shows: still one sheet.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  document->exportDocument();
  ExportSheetWindow* first = document->exportSheet();
  document->exportDocument();
  EXPECT_EQ(document->exportSheet(), first);
  EXPECT_EQ(document->documentWindow()->findChildren<ExportSheetWindow*>().size(), 1);
  QTest::keyClick(first, Qt::Key_Escape);
}

TEST_F(DocumentExportTest, TheExportCommandReachesTheDocumentAndFinishesACaptionEditFirst) {
  std::shared_ptr<Document> document = openFlow();
  EXPECT_TRUE(document->answersCommand("export:"));
  const auto& canvas = document->presenter()->canvasViewPresenter();
  canvas->selectAll();
  canvas->renameObject();
  QCoreApplication::processEvents();
  ASSERT_NE(canvasOf(*document).textEditor(), nullptr);
  ASSERT_NE(document->presenter()->store()->state().interactionState.currentSession, nullptr);
  document->performCommand(plexa_app::Command{"export:", 0, {}});
  EXPECT_EQ(document->presenter()->store()->state().interactionState.currentSession, nullptr);
  ASSERT_NE(document->exportSheet(), nullptr);
  QTest::keyClick(document->exportSheet(), Qt::Key_Escape);
}

TEST_F(DocumentExportTest, APNGPastTheWritersCapShowsTheExportErrorWritesNothingAndOffersSupport) {
  std::shared_ptr<Document> document =
      open(boxesDiagram({{"a", plexa_model::GridRect(0, 0, 4, 4)}, {"b", plexa_model::GridRect(2000, 0, 4, 4)}}),
           "Wide.plexa");
  selectPane(1);
  const std::size_t countedBefore = exportsCounted();
  for (std::size_t answer : {std::size_t{1}, std::size_t{0}}) {
    dialogs->alertAnswers.push_back(answer);
    exportThroughSheet(*document, folder.path() / "Wide.png");
    ASSERT_EQ(dialogs->alerts.size(), answer == 1 ? 1u : 2u);
    const panewerk::DocumentAlert& alert = dialogs->alerts.back();
    EXPECT_EQ(alert.message, "An unexpected error occurred while preparing the export data.");
    EXPECT_EQ(alert.informativeText, "The document couldn’t be exported. Please contact support for help.");
    EXPECT_EQ(alert.buttons, (std::vector<std::string>{"Contact Support", "Cancel"}));
    EXPECT_TRUE(alert.lastButtonCancels);
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "Wide.png"));
    QCoreApplication::processEvents();
  }
  // Only "Contact Support" writes to support, about the writer's error.
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_NE(mails[0].find("PNGExportWritingError.cannotCreateData"), std::string::npos) << mails[0];
  EXPECT_EQ(exportsCounted(), countedBefore);
}

TEST_F(DocumentExportTest, AFileThatCannotBeWrittenShowsTheFileErrorAndLeavesNothing) {
  std::shared_ptr<Document> document = openFlow();
  std::ofstream(folder.path() / "plain.txt") << "not a folder";
  const std::vector<std::filesystem::path> filesBefore = filesInFolder();
  dialogs->alertAnswers.push_back(0);
  exportThroughSheet(*document, folder.path() / "plain.txt" / "Flow.pdf");
  ASSERT_EQ(dialogs->alerts.size(), 1u);
  EXPECT_EQ(dialogs->alerts[0].message, "The file “Flow.pdf” couldn’t be saved.");
  EXPECT_FALSE(dialogs->alerts[0].informativeText.empty());
  EXPECT_EQ(dialogs->alerts[0].informativeText.find("filesystem error"), std::string::npos);
  EXPECT_EQ(filesInFolder(), filesBefore);
}

TEST_F(DocumentExportTest, AFileUnderANameTheDialogDidNotShowIsReplacedOnlyAfterAsking) {
  std::shared_ptr<Document> document = openFlow();
  const std::filesystem::path existing = folder.path() / "Flow.pdf";
  std::ofstream(existing) << "kept";
  // "Cancel": the file stays as it was.
  dialogs->alertAnswers.push_back(1);
  exportThroughSheet(*document, folder.path() / "Flow");
  ASSERT_EQ(dialogs->alerts.size(), 1u);
  EXPECT_EQ(dialogs->alerts[0].message, "“Flow.pdf” already exists. Do you want to replace it?");
  EXPECT_EQ(readDocumentFileBytes(existing).size(), 4u);
  // "Replace": now a PDF.
  dialogs->alertAnswers.push_back(0);
  exportThroughSheet(*document, folder.path() / "Flow");
  EXPECT_EQ(dialogs->alerts.size(), 2u);
  const std::vector<std::uint8_t> bytes = readDocumentFileBytes(existing);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 5), "%PDF-");
  // A name the dialog confirmed itself is not asked about again.
  exportThroughSheet(*document, existing);
  EXPECT_EQ(dialogs->alerts.size(), 2u);
}

TEST(ExportTargetTest, TheFormatsExtensionIsAddedWhenMissing) {
  struct Case {
    const char* chosen;
    plexa_core::ExportFormat format;
    const char* expected;
    bool added;
  };
  for (const Case& c : {Case{"/a/Flow.png", plexa_core::ExportFormat::png, "/a/Flow.png", false},
                        Case{"/a/Flow", plexa_core::ExportFormat::png, "/a/Flow.png", true},
                        Case{"/a/Flow.pdf", plexa_core::ExportFormat::png, "/a/Flow.pdf.png", true},
                        Case{"/a/Flow.PDF", plexa_core::ExportFormat::pdf, "/a/Flow.PDF.pdf", true},
                        Case{"/a/v1.2", plexa_core::ExportFormat::pdf, "/a/v1.2.pdf", true}}) {
    const plexa_app::ExportTarget target = plexa_app::exportTarget(c.chosen, c.format);
    EXPECT_EQ(target.path, std::filesystem::path(c.expected)) << c.chosen;
    EXPECT_EQ(target.extensionAdded, c.added) << c.chosen;
  }
}

}  // namespace

}  // namespace plexa_app_document_test
