// The documents' test support first: it includes the core before Qt.
#include "documents/DocumentTestSupport.h"

#include "plexa_app/application/ApplicationController.h"
#include "plexa_app/chooser/PaletteChooserWindow.h"
#include "plexa_app/chooser/PaletteChooserCollectionView.h"
#include "plexa_app/chooser/PaletteChooserItemView.h"
#include "plexa_app/chooser/PaletteChooserUserError.h"
#include "plexa_app/strings/LocalizedRecords.h"
#include "plexa_app/application/Application.h"
#include "reactive/ManualScheduler.h"
#include "plexa_app/strings/PaletteStrings.h"
#include "panewerk/keys/Appearance.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTest>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plexa_app {
namespace {

using plexa_core::PaletteChooserIndexPath;
using records::RecordTreeDeserializationError;

// --- Layout

TEST(PaletteChooserLayoutTest, TheCollectionIsSizedForItsWidestSectionAndOneRowPerSection) {
  struct Case {
    std::vector<std::int64_t> counts;
    UIStyle style;
    QSize size;
  };
  const std::vector<Case> cases{{{2, 3}, UIStyle::modern, {620, 500}},
                                {{2, 3}, UIStyle::legacy, {620, 497}},
                                {{1}, UIStyle::modern, {230, 260}},
                                {{}, UIStyle::modern, {0, 0}},
                                {{0, 0}, UIStyle::modern, {0, 0}}};
  for (const Case& each : cases)
    EXPECT_EQ(PaletteChooserCollectionViewLayout::size(each.counts, each.style), each.size) << each.counts.size();
  EXPECT_EQ(PaletteChooserCollectionViewLayout::itemSize(), QSize(194, 178));
}

TEST(PaletteChooserLayoutTest, ItemsLieLeftAlignedInTheirSectionsRow) {
  const PaletteChooserCollectionViewLayout layout({2, 3}, UIStyle::modern);
  EXPECT_EQ(layout.itemFrame({0, 0}).topLeft(), QPoint(18, 74));
  EXPECT_EQ(layout.itemFrame({0, 1}).topLeft(), QPoint(213, 74));
  EXPECT_EQ(layout.itemFrame({1, 0}).topLeft(), QPoint(18, 314));
  EXPECT_EQ(layout.itemFrame({1, 1}).topLeft(), QPoint(213, 314));
  EXPECT_EQ(layout.itemFrame({1, 2}).topLeft(), QPoint(408, 314));
  EXPECT_EQ(layout.headerFrame(1), QRect(0, 260, 620, 46));
  EXPECT_EQ(layout.indexPathAt({220, 320}), (PaletteChooserIndexPath{1, 1}));
  EXPECT_EQ(layout.indexPathAt({212, 320}), std::nullopt);  // the 1-px gap between cards
  EXPECT_EQ(layout.indexPathAt({500, 100}), std::nullopt);  // beside the first section's cards
}

TEST(PaletteChooserCardTest, TheShadowsGiveTheCardItsMargins) {
  const PaletteChooserItemCardViewDimensions& dimensions = PaletteChooserItemCardView::dimensions();
  EXPECT_EQ(dimensions.shadowInsets, QMargins(12, 12, 12, 14));
  EXPECT_EQ(dimensions.alignmentSize(), QSize(194, 146));
  EXPECT_EQ(dimensions.cardRect(), QRect(12, 12, 170, 120));
}

TEST(PaletteChooserCardTest, EachEntryHasItsPictureAtItsOpacity) {
  struct Case {
    plexa_core::PaletteChooserItem item;
    const char* name;
    double alpha;
  };
  using plexa_core::PaletteChooserItem;
  const std::vector<Case> cases{
      {PaletteChooserItem::empty(), "PaletteChooserEmpty", 0.5},
      {PaletteChooserItem::loadFromDocument(), "PaletteChooserImportFromDocument", 0.5},
      {PaletteChooserItem::preset(plexa_model::PalettePreset::universal), "PaletteChooserPresetUniversal", 1.0},
      {PaletteChooserItem::preset(plexa_model::PalettePreset::grayscale), "PaletteChooserPresetGrayscale", 1.0},
      {PaletteChooserItem::preset(plexa_model::PalettePreset::flowchart), "PaletteChooserPresetFlowchart", 1.0}};
  plexa_app_test::ensureAppQtApplication();
  for (const Case& each : cases) {
    PaletteChooserItemCardContentImage image = contentImage(each.item);
    EXPECT_EQ(image.resourceName, each.name);
    EXPECT_DOUBLE_EQ(image.alpha, each.alpha);
    // Every picture ships, and fits inside the card's border.
    QImage picture(QStringLiteral(":/plexa/images/%1.svg").arg(image.resourceName));
    ASSERT_FALSE(picture.isNull()) << each.name;
    EXPECT_LE(picture.width(), 164) << each.name;
    EXPECT_LE(picture.height(), 114) << each.name;
  }
}

TEST(PaletteChooserCardTest, TheLoadTitleKeepsItsLastTwoWordsTogether) {
  plexa_app_test::ensureAppQtApplication();
  const QString title = QString::fromStdString(localizedString(plexa_core::PaletteChooserItem::loadFromDocument()));
  const QStringList lines = PaletteChooserItemView::labelLines(title, PaletteChooserItemView::labelFont(), 194);
  ASSERT_GE(lines.size(), 1);
  ASSERT_LE(lines.size(), 2);
  EXPECT_TRUE(lines.last().contains(QStringLiteral("Existing\u00a0Document"))) << lines.join('|').toStdString();
  // Too long a title still gets two lines, the second elided.
  const QStringList longLines = PaletteChooserItemView::labelLines(
      QString("word ").repeated(40), PaletteChooserItemView::labelFont(), 194);
  EXPECT_EQ(longLines.size(), 2);
}

// --- Errors

TEST(PaletteChooserUserErrorTest, EachCauseHasItsTextsAndButtons) {
  plexa_app_test::ensureAppQtApplication();
  using LoadError = plexa_core::PaletteChooserLoadPaletteError;
  auto deserialization = [](RecordTreeDeserializationError error) {
    return plexa_core::PaletteChooserError{
        LoadError::deserializationFailed(plexa_model::DocumentDeserializationError{std::move(error)})};
  };
  struct Case {
    plexa_core::PaletteChooserError error;
    std::string message;
    std::string informativeText;
    std::vector<std::string> buttons;
  };
  const std::string mismatched =
      "Couldn’t load a palette from the selected document because it has an incompatible format.";
  const std::vector<Case> cases{
      {{LoadError::fileReadFailed(std::make_exception_ptr(PaletteFileReadError("“a.plexa”: denied")))},
       "“a.plexa”: denied", "", {}},
      {deserialization(RecordTreeDeserializationError::corruptedData(records::RecordTreeUnderlyingError::of(1))),
       "Couldn’t load a palette from the selected document because it isn’t in the correct format.",
       "The document might be corrupted, truncated, or in an unexpected format.", {}},
      {deserialization(RecordTreeDeserializationError::migrationError(records::RecordTreeUnderlyingError::of(2))),
       "An unexpected error occurred while loading the palette.", "Please contact support for help.",
       {"Contact Support", "Cancel"}},
      {deserialization(RecordTreeDeserializationError::migrationCancelled()),
       "An unexpected error occurred while loading the palette.", "Please contact support for help.",
       {"Contact Support", "Cancel"}},
      {deserialization(RecordTreeDeserializationError::outdatedTargetSchemaVersion()), mismatched,
       "The document was created with a newer version of Plexa. Please upgrade to the latest version and try again.",
       {}},
      {deserialization(RecordTreeDeserializationError::outdatedSourceSchemaVersion()), mismatched,
       "The document was saved with an older version of Plexa, and it isn’t possible to use it with this version.",
       {}}};
  for (const Case& each : cases) {
    std::vector<std::string> mails;
    PaletteChooserUserError userError(each.error, [&mails](const std::string& details) { mails.push_back(details); });
    EXPECT_EQ(userError.errorDescription(), each.message);
    EXPECT_EQ(userError.recoverySuggestion(), each.informativeText);
    EXPECT_EQ(userError.recoveryOptions(), each.buttons);
    EXPECT_EQ(userError.attemptRecovery(1), !each.buttons.empty()) << each.message;
    QCoreApplication::processEvents();
    EXPECT_TRUE(mails.empty());  // "Cancel" writes nothing
  }
}

// --- The window

class PaletteChooserWindowTest : public plexa_app_document_test::DocumentsTest {
 protected:
  void TearDown() override {
    chooserHolder.reset();
    DocumentsTest::TearDown();
  }

 public:

  PaletteChooserWindowController& chooser() {
    if (!chooserHolder) {
      PaletteChooserWindowController::Services services;
      services.createDocument = [this](const plexa_model::Palette& palette) {
        created.push_back(controller().createNewDocument(palette));
      };
      services.mailReporter = [this](const std::string& details) { mails.push_back(details); };
      chooserHolder = std::make_unique<PaletteChooserWindowController>(
          UIStyle::modern, plexa_core::PaletteChooserPresenter::make(preferences, localizedPalettePresetTypeTitles()),
          std::move(services));
    }
    return *chooserHolder;
  }
  PaletteChooserWindow& window() { return chooser().window(); }
  PaletteChooserCollectionView& collection() { return window().collectionView(); }
  std::optional<PaletteChooserIndexPath> selection() { return chooser().presenter()->indexPathOfSelectedItem(); }
  QPoint centreOf(PaletteChooserIndexPath path) {
    return collection().layout().itemFrame(path).center();
  }
  void showAndActivate() {
    chooser().show();
    QApplication::setActiveWindow(&window());
    QCoreApplication::processEvents();
  }
  // The one visible window-modal dialog of a type on the chooser.
  template <class Dialog>
  Dialog* sheet() {
    for (Dialog* dialog : window().findChildren<Dialog*>())
      if (dialog->isVisible()) return dialog;
    return nullptr;
  }
  std::vector<std::string> createdPaletteTypes() {
    if (created.empty() || !created.back()) return {};
    return plexa_app_document_test::elementTypeIdentifiers(created.back()->presenter()->store()->state().diagram);
  }
  static std::vector<std::string> typesOf(const plexa_model::Palette& palette) {
    return plexa_app_document_test::elementTypeIdentifiers(plexa_model::Diagram(palette));
  }
  // Opens Load's file dialog and chooses the file.
  void loadFrom(const std::filesystem::path& path) {
    chooser().presenter()->selectItem({0, 1});
    QTest::keyClick(&collection(), Qt::Key_Return);
    auto* panel = sheet<QFileDialog>();
    ASSERT_NE(panel, nullptr);
    panel->selectFile(QString::fromStdString(path.string()));
    static_cast<QDialog*>(panel)->accept();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
  }

  std::unique_ptr<PaletteChooserWindowController> chooserHolder;
  std::vector<std::shared_ptr<Document>> created;
};

TEST_F(PaletteChooserWindowTest, AFreshShowingCentresTheChooserAndSelectsTheEmptyPalette) {
  showAndActivate();
  EXPECT_TRUE(window().isVisible());
  EXPECT_EQ(window().windowTitle(), "Choose Palette");
  EXPECT_FALSE(window().isModal());
  EXPECT_EQ(collection().size(), QSize(620, 500));
  EXPECT_EQ(collection().headerView(0)->text(), "New Document");
  EXPECT_EQ(collection().headerView(1)->text(), "Start With Palette Preset");
  for (std::int64_t item = 0; item < 3; ++item)
    EXPECT_EQ(collection().itemView({1, item})->geometry().topLeft(), QPoint(18 + 195 * static_cast<int>(item), 314));
  EXPECT_EQ(selection(), (PaletteChooserIndexPath{0, 0}));
  EXPECT_EQ(collection().itemView({0, 0})->cardView().highlightState(), PaletteChooserItemHighlightState::selected);
  EXPECT_EQ(collection().itemView({1, 0})->cardView().highlightState(), PaletteChooserItemHighlightState::none);
  EXPECT_EQ(window().focusWidget(), &collection());
  const QRect available = window().screen()->availableGeometry();
  EXPECT_LE((window().frameGeometry().center() - available.center()).manhattanLength(), 2);
  // The window does not grow or shrink.
  EXPECT_EQ(window().minimumSize(), window().maximumSize());
}

TEST_F(PaletteChooserWindowTest, TheButtonsSitAtTheBarsTrailingSide) {
  showAndActivate();
  PaletteChooserBottomBarView& bar = window().bottomBarView();
  const QRect cancel = bar.cancelButton().geometry();
  const QRect create = bar.createButton().geometry();
  EXPECT_EQ(bar.cancelButton().text(), "Cancel");
  EXPECT_EQ(bar.createButton().text(), "Create");
  EXPECT_EQ(create.left() - cancel.right() - 1, 10);
  EXPECT_EQ(bar.width() - create.right() - 1, 16);
  EXPECT_EQ(bar.height() - create.bottom() - 1, 16);
  EXPECT_GE(cancel.width(), 70);
  EXPECT_GE(create.width(), 70);
  EXPECT_TRUE(bar.createButton().isDefault());
  EXPECT_EQ(bar.width(), 620);
  EXPECT_EQ(bar.y(), 500);
}

TEST_F(PaletteChooserWindowTest, KeysAndClicksConfirmTheSelectedPreset) {
  struct Case {
    const char* name;
    std::function<void(PaletteChooserWindowTest&)> gesture;
    plexa_model::Palette palette;
  };
  const std::vector<Case> cases{
      {"Right Right Return",
       [](PaletteChooserWindowTest& test) {
         QTest::keyClick(&test.collection(), Qt::Key_Right);
         QTest::keyClick(&test.collection(), Qt::Key_Right);
         QTest::keyClick(&test.collection(), Qt::Key_Return);
       },
       plexa_model::Palette::universal()},
      {"keypad Enter",
       [](PaletteChooserWindowTest& test) {
         for (int step = 0; step < 3; ++step) QTest::keyClick(&test.collection(), Qt::Key_Right);
         QTest::keyClick(&test.collection(), Qt::Key_Enter, Qt::KeypadModifier);
       },
       plexa_model::Palette::grayscale()},
      {"double-click",
       [](PaletteChooserWindowTest& test) {
         // Qt's order: press, release, the second press as a double-click, release.
         QTest::mouseClick(&test.collection(), Qt::LeftButton, {}, test.centreOf({1, 1}));
         QTest::mouseDClick(&test.collection(), Qt::LeftButton, {}, test.centreOf({1, 1}));
         EXPECT_TRUE(test.created.empty() || test.window().isVisible());
         QTest::mouseRelease(&test.collection(), Qt::LeftButton, {}, test.centreOf({1, 1}));
       },
       plexa_model::Palette::grayscale()},
      {"Create",
       [](PaletteChooserWindowTest& test) {
         QTest::mouseClick(&test.collection(), Qt::LeftButton, {}, test.centreOf({1, 0}));
         test.window().bottomBarView().createButton().click();
       },
       plexa_model::Palette::universal()},
      {"Create with the empty palette",
       [](PaletteChooserWindowTest& test) { test.window().bottomBarView().createButton().click(); },
       plexa_model::Palette({}, {})}};
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    showAndActivate();
    const std::size_t before = created.size();
    each.gesture(*this);
    QCoreApplication::processEvents();
    ASSERT_EQ(created.size(), before + 1);
    ASSERT_TRUE(created.back());
    EXPECT_EQ(createdPaletteTypes(), typesOf(each.palette));
    EXPECT_FALSE(isModified(*created.back()));
    EXPECT_FALSE(created.back()->fileUrl().has_value());
    EXPECT_FALSE(window().isVisible());
  }
}

TEST_F(PaletteChooserWindowTest, StepsCrossSectionsAndStopAtTheEnds) {
  showAndActivate();
  const std::vector<PaletteChooserIndexPath> rightward{{0, 1}, {1, 0}, {1, 1}, {1, 2}, {1, 2}};
  for (const PaletteChooserIndexPath& expected : rightward) {
    QTest::keyClick(&collection(), Qt::Key_Right);
    EXPECT_EQ(selection(), expected);
  }
  QTest::keyClick(&collection(), Qt::Key_Left);
  QTest::keyClick(&collection(), Qt::Key_Left);
  QTest::keyClick(&collection(), Qt::Key_Left);
  EXPECT_EQ(selection(), (PaletteChooserIndexPath{0, 1}));
  // A press beside the cards changes nothing; a press on a card selects it.
  QTest::mouseClick(&collection(), Qt::LeftButton, {}, QPoint(520, 150));
  EXPECT_EQ(selection(), (PaletteChooserIndexPath{0, 1}));
  QTest::mouseClick(&collection(), Qt::LeftButton, {}, centreOf({1, 2}));
  EXPECT_EQ(selection(), (PaletteChooserIndexPath{1, 2}));
  EXPECT_EQ(collection().itemView({1, 2})->cardView().highlightState(), PaletteChooserItemHighlightState::selected);
  EXPECT_EQ(collection().itemView({0, 1})->cardView().highlightState(), PaletteChooserItemHighlightState::none);
  EXPECT_TRUE(created.empty());
}

TEST(PaletteChooserKeysTest, UpAndDownGoFromRowToRowInTheSameOrLastColumn) {
  struct Case {
    std::vector<std::int64_t> counts;
    std::optional<PaletteChooserIndexPath> from;
    bool down;
    std::optional<PaletteChooserIndexPath> to;
  };
  const std::vector<Case> cases{
      {{2, 3}, PaletteChooserIndexPath{0, 1}, true, PaletteChooserIndexPath{1, 1}},
      {{2, 3}, PaletteChooserIndexPath{1, 2}, false, PaletteChooserIndexPath{0, 1}},  // the upper row is shorter
      {{2, 3}, PaletteChooserIndexPath{1, 0}, true, std::nullopt},                     // the last row
      {{2, 3}, PaletteChooserIndexPath{0, 0}, false, std::nullopt},                    // the first row
      {{2, 0, 3}, PaletteChooserIndexPath{0, 1}, true, PaletteChooserIndexPath{2, 1}},  // over an empty row
      {{2, 3}, std::nullopt, true, PaletteChooserIndexPath{0, 0}},
      {{2, 3}, std::nullopt, false, PaletteChooserIndexPath{1, 2}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(verticalNeighbour(c.counts, c.from, c.down), c.to)
        << (c.from ? c.from->section : -1) << "," << (c.from ? c.from->item : -1) << (c.down ? " down" : " up");
}

TEST_F(PaletteChooserWindowTest, ArrowsAndReturnAloneCreateTheFlowchartPresetFromTheKeyboardFocus) {
  showAndActivate();
  ASSERT_EQ(QApplication::focusWidget(), &collection());
  auto press = [](Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); };
  press(Qt::Key_Down);
  EXPECT_EQ(selection(), (PaletteChooserIndexPath{1, 0}));
  press(Qt::Key_Down);
  EXPECT_EQ(selection(), (PaletteChooserIndexPath{1, 0}));
  press(Qt::Key_Up);
  EXPECT_EQ(selection(), (PaletteChooserIndexPath{0, 0}));
  press(Qt::Key_Down);
  press(Qt::Key_Right);
  press(Qt::Key_Right);
  EXPECT_EQ(selection(), (PaletteChooserIndexPath{1, 2}));
  press(Qt::Key_Return);
  QCoreApplication::processEvents();
  ASSERT_EQ(created.size(), 1u);
  EXPECT_EQ(createdPaletteTypes(), typesOf(plexa_model::Palette::flowchart(localizedFlowchartTypeTitles())));
}

TEST_F(PaletteChooserWindowTest, EscapeCancelAndTheCloseBoxMakeNoDocumentAndTheNextShowingStartsOver) {
  const std::vector<std::pair<const char*, std::function<void(PaletteChooserWindowTest&)>>> closings{
      {"Escape", [](PaletteChooserWindowTest& test) { QTest::keyClick(&test.collection(), Qt::Key_Escape); }},
      {"Cancel", [](PaletteChooserWindowTest& test) { test.window().bottomBarView().cancelButton().click(); }},
      {"close box", [](PaletteChooserWindowTest& test) { test.window().close(); }}};
  for (const auto& [name, close] : closings) {
    SCOPED_TRACE(name);
    showAndActivate();
    window().move(window().pos() + QPoint(40, 30));
    QTest::mouseClick(&collection(), Qt::LeftButton, {}, centreOf({1, 2}));
    close(*this);
    QCoreApplication::processEvents();
    EXPECT_FALSE(window().isVisible());
    EXPECT_TRUE(created.empty());
    showAndActivate();
    EXPECT_EQ(selection(), (PaletteChooserIndexPath{0, 0}));
    const QRect available = window().screen()->availableGeometry();
    EXPECT_LE((window().frameGeometry().center() - available.center()).manhattanLength(), 2);
    window().hide();
  }
}

TEST_F(PaletteChooserWindowTest, ShowingAVisibleChooserMovesAndResetsNothing) {
  showAndActivate();
  const QPoint moved = window().pos() + QPoint(-50, 25);
  window().move(moved);
  QTest::mouseClick(&collection(), Qt::LeftButton, {}, centreOf({1, 2}));
  chooser().show();
  QCoreApplication::processEvents();
  EXPECT_EQ(window().pos(), moved);
  EXPECT_EQ(selection(), (PaletteChooserIndexPath{1, 2}));
  EXPECT_TRUE(window().isVisible());
}

TEST_F(PaletteChooserWindowTest, LoadTakesTheDocumentsPaletteAndLeavesTheFileAlone) {
  plexa_model::Palette palette = plexa_model::Palette::forPreset(plexa_model::PalettePreset::flowchart, localizedPalettePresetTypeTitles());
  plexa_model::Diagram diagram(palette);
  const std::vector<std::uint8_t> bytes = plexa_app_document_test::documentFileBytes(23, diagram);
  const std::filesystem::path path = file("source.plexa", bytes);
  showAndActivate();
  loadFrom(path);
  if (auto* alert = sheet<QMessageBox>()) ADD_FAILURE() << "unexpected alert: " << alert->text().toStdString();
  ASSERT_EQ(created.size(), 1u);
  EXPECT_EQ(createdPaletteTypes(), typesOf(palette));
  const auto elements = created.back()->presenter()->store()->state().diagram.allElements();
  EXPECT_EQ(elements.begin(), elements.end());
  EXPECT_FALSE(window().isVisible());
  EXPECT_EQ(plexa_app_document_test::readDocumentFileBytes(path), bytes);
}

TEST_F(PaletteChooserWindowTest, ACancelledFileDialogChangesNothing) {
  showAndActivate();
  chooser().presenter()->selectItem({0, 1});
  window().bottomBarView().createButton().click();
  auto* panel = sheet<QFileDialog>();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->windowModality(), Qt::WindowModal);
  EXPECT_EQ(panel->labelText(QFileDialog::Accept), "Load Palette");
  EXPECT_EQ(panel->nameFilters(), QStringList{"*.plexa"});
  EXPECT_EQ(panel->fileMode(), QFileDialog::ExistingFile);
  panel->reject();
  QCoreApplication::processEvents();
  EXPECT_TRUE(created.empty());
  EXPECT_TRUE(window().isVisible());
  EXPECT_EQ(selection(), (PaletteChooserIndexPath{0, 1}));
  EXPECT_EQ(sheet<QMessageBox>(), nullptr);
}

TEST_F(PaletteChooserWindowTest, ABadFileShowsItsErrorOnTheOpenChooser) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    std::string message;
    std::string informativeText;
  };
  const std::string text = "just some text\n";
  const std::vector<Case> cases{
      {"x.plexa", std::vector<std::uint8_t>(text.begin(), text.end()),
       "Couldn’t load a palette from the selected document because it isn’t in the correct format.",
       "The document might be corrupted, truncated, or in an unexpected format."},
      {"newer.plexa",
       plexa_app_document_test::documentFileBytes(25, plexa_model::Diagram(plexa_model::Palette::universal())),
       "Couldn’t load a palette from the selected document because it has an incompatible format.",
       "The document was created with a newer version of Plexa. Please upgrade to the latest version and try again."}};
  showAndActivate();
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    loadFrom(file(each.name, each.bytes));
    auto* alert = sheet<QMessageBox>();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->windowModality(), Qt::WindowModal);
    EXPECT_EQ(alert->text().toStdString(), each.message);
    EXPECT_EQ(alert->informativeText().toStdString(), each.informativeText);
    ASSERT_EQ(alert->buttons().size(), 1);
    EXPECT_EQ(alert->standardButton(alert->buttons()[0]), QMessageBox::Ok);
    alert->buttons()[0]->click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(window().isVisible());
    EXPECT_EQ(selection(), (PaletteChooserIndexPath{0, 1}));
    EXPECT_TRUE(created.empty());
  }
}

TEST_F(PaletteChooserWindowTest, AnUnreadableFileGivesItsReadErrorWithItsName) {
  const std::filesystem::path folderPath = folder.path() / "folder.plexa";
  std::filesystem::create_directory(folderPath);
  const auto result = PaletteChooserWindowController::readPaletteFile(folderPath);
  ASSERT_FALSE(result.has_value());
  const auto missing = PaletteChooserWindowController::readPaletteFile(folder.path() / "gone.plexa");
  ASSERT_FALSE(missing.has_value());
  // Neither a file larger than a document may be (read, it could not be held), nor one that
  // would wait: both refused at once, unread.
  const std::filesystem::path big = file("big.plexa", {1});
  std::filesystem::resize_file(big, std::uintmax_t{10} << 40);
  const std::filesystem::path fifo = folder.path() / "fifo.plexa";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const auto& refused : {big, fifo, std::filesystem::path("/proc/self/status")})
    EXPECT_FALSE(PaletteChooserWindowController::readPaletteFile(refused).has_value()) << refused;
  showAndActivate();
  chooser().presenter()->wantsPresentErrorCallback(
      plexa_core::PaletteChooserError{plexa_core::PaletteChooserLoadPaletteError::fileReadFailed(missing.error())});
  auto* alert = sheet<QMessageBox>();
  ASSERT_NE(alert, nullptr);
  EXPECT_TRUE(alert->text().contains("gone.plexa")) << alert->text().toStdString();
  EXPECT_TRUE(alert->informativeText().isEmpty());
  ASSERT_EQ(alert->buttons().size(), 1);
  // A file that reads gives its bytes.
  const auto bytes = PaletteChooserWindowController::readPaletteFile(file("ok.plexa", {1, 2, 3}));
  EXPECT_EQ(bytes, (std::vector<std::uint8_t>{1, 2, 3}));
}

TEST_F(PaletteChooserWindowTest, AFailedUpgradeOffersASupportMail) {
  showAndActivate();
  for (int option = 0; option < 2; ++option) {
    chooser().presenter()->wantsPresentErrorCallback(
        plexa_core::PaletteChooserError{plexa_core::PaletteChooserLoadPaletteError::deserializationFailed(
            plexa_model::DocumentDeserializationError{RecordTreeDeserializationError::migrationError(
                records::RecordTreeUnderlyingError::of(std::runtime_error("step 12 failed")))})});
    auto* alert = sheet<QMessageBox>();
    ASSERT_NE(alert, nullptr);
    ASSERT_EQ(alert->buttons().size(), 2);
    std::vector<QString> titles;
    for (QAbstractButton* button : alert->buttons()) titles.push_back(button->text());
    EXPECT_NE(std::ranges::find(titles, "Contact Support"), titles.end());
    EXPECT_NE(std::ranges::find(titles, "Cancel"), titles.end());
    for (QAbstractButton* button : alert->buttons())
      if (button->text() == (option == 0 ? "Contact Support" : "Cancel")) button->click();
    EXPECT_TRUE(mails.empty());  // the mail is written on the next turn; Cancel writes none
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    if (option == 0) {
      ASSERT_EQ(mails.size(), 1u);
      EXPECT_NE(mails[0].find("step 12 failed"), std::string::npos) << mails[0];
      mails.clear();
    } else {
      EXPECT_TRUE(mails.empty());
    }
    EXPECT_TRUE(window().isVisible());
  }
}

TEST_F(PaletteChooserWindowTest, OpeningEndsTheFileDialogThenHides) {
  showAndActivate();
  chooser().presenter()->selectItem({0, 1});
  chooser().presenter()->confirm();
  ASSERT_NE(sheet<QFileDialog>(), nullptr);
  chooser().endSheetsAndHide();
  QCoreApplication::processEvents();
  EXPECT_EQ(sheet<QFileDialog>(), nullptr);
  EXPECT_FALSE(window().isVisible());
  EXPECT_TRUE(created.empty());
}

// --- Card pixels

class PaletteChooserCardPixelsTest : public PaletteChooserWindowTest {
 protected:
  QImage grabCard(PaletteChooserIndexPath path) {
    QImage image = collection().itemView(path)->cardView().grab().toImage();
    EXPECT_DOUBLE_EQ(image.devicePixelRatio(), 1.0);
    return image;
  }
};

TEST_F(PaletteChooserCardPixelsTest, TheLeftEdgeShowsBordersOrTheSelectionOutline) {
  showAndActivate();
  const QImage unselected = grabCard({1, 0});
  const int middle = 12 + 60;
  for (int x : {12, 13}) EXPECT_EQ(unselected.pixelColor(x, middle), QColor(Qt::white)) << x;
  EXPECT_NEAR(unselected.pixelColor(14, middle).red(), 238, 2);
  EXPECT_NEAR(unselected.pixelColor(16, middle).red(), 250, 1);

  const QColor highlight = window().palette().color(QPalette::Active, QPalette::Highlight);
  const QImage selected = grabCard({0, 0});
  for (int x : {12, 13, 14}) EXPECT_EQ(selected.pixelColor(x, middle).rgb(), highlight.rgb()) << x;

  QWidget other;
  other.show();
  QApplication::setActiveWindow(&other);
  QCoreApplication::processEvents();
  EXPECT_EQ(collection().itemView({0, 0})->cardView().focusState(), PaletteChooserItemFocusState::inactive);
  const QColor mid = window().palette().color(QPalette::Active, QPalette::Mid);
  const QImage inactive = grabCard({0, 0});
  for (int x : {12, 13, 14}) EXPECT_EQ(inactive.pixelColor(x, middle).rgb(), mid.rgb()) << x;
  EXPECT_EQ(selection(), (PaletteChooserIndexPath{0, 0}));
}

TEST_F(PaletteChooserCardPixelsTest, ADarkAppearanceChangesOnlyTheShadows) {
  showAndActivate();
  PaletteChooserItemCardView& card = collection().itemView({1, 1})->cardView();
  const QImage light = grabCard({1, 1});
  card.setPalette(panewerk::darkAppearance());
  const QImage dark = grabCard({1, 1});
  const QRect face = PaletteChooserItemCardView::dimensions().cardRect();
  int changedOutside = 0;
  for (int y = 0; y < light.height(); ++y)
    for (int x = 0; x < light.width(); ++x) {
      const bool inside = face.adjusted(3, 3, -3, -3).contains(x, y);
      if (inside) {
        ASSERT_EQ(light.pixel(x, y), dark.pixel(x, y)) << x << "," << y;
      } else if (!face.contains(x, y) && light.pixel(x, y) != dark.pixel(x, y)) {
        ++changedOutside;
      }
    }
  EXPECT_GT(changedOutside, 0);
  // The shared shadow image is made once per ratio and appearance.
  EXPECT_EQ(&PaletteChooserItemCardView::shadowImage(1.0, true), &PaletteChooserItemCardView::shadowImage(1.0, true));
}

TEST_F(PaletteChooserCardPixelsTest, HalfOpacityPicturesAreFainterThanPresets) {
  showAndActivate();
  // The darkest pixel of the picture area: a preset's full-strength colours, the empty palette's
  // grey at half strength.
  auto darkest = [this](PaletteChooserIndexPath path) {
    const QImage image = grabCard(path);
    int value = 255;
    // Inside the picture frame, clear of the rounded outline's corners.
    for (int y = 25; y < 119; ++y)
      for (int x = 25; x < 169; ++x) value = std::min(value, qGray(image.pixel(x, y)));
    return value;
  };
  EXPECT_GT(darkest({0, 0}), 160);
  EXPECT_LT(darkest({1, 1}), 100);
}

}  // namespace
}  // namespace plexa_app
namespace plexa_app {
namespace {

// The chooser as the program gives it to the application controller.
class PaletteChooserApplicationTest : public plexa_app_document_test::DocumentsTest {
 protected:
  void TearDown() override {
    applicationController.reset();
    application.reset();
    DocumentsTest::TearDown();
  }
  void makeController() {
    application = std::make_unique<Application>();
    ApplicationControllerServices services;
    services.openURL = [](const QUrl&) {};
    services.settings = std::make_shared<QSettings>(QString::fromStdString((folder.path() / "plexa.conf").string()),
                                                    QSettings::IniFormat);
    services.isApplicationActive = [] { return true; };
    services.scheduler = std::make_shared<reactive::ManualScheduler>();
    services.makePaletteChooser = [] { return PaletteChooserWindowController::make(*ApplicationController::shared()); };
    services.presentReviewPrompt = [] {};
    services.documentControllerConfiguration.settings = services.settings;
    services.documentControllerConfiguration.recoveryFolder = folder.path() / "recovery";
    services.documentControllerConfiguration.dialogs = dialogs;
    applicationController = std::make_unique<ApplicationController>(*application, std::move(services));
  }
  void perform(const std::string& command) {
    CommandAction action(QString(), Command{command, 0, {}}, nullptr);
    application->commandRouter().perform(action);
  }

  plexa_app_test::EnvironmentVariableScope dataHome{"XDG_DATA_HOME", (folder.path() / "data").string()};
  std::unique_ptr<Application> application;
  std::unique_ptr<ApplicationController> applicationController;
};

TEST_F(PaletteChooserApplicationTest, NewDocumentShowsTheChooserAndItsChoiceMakesTheDocument) {
  makeController();
  perform("newDocument:");
  auto* chooser = dynamic_cast<PaletteChooserWindowController*>(applicationController->paletteChooser());
  ASSERT_NE(chooser, nullptr);
  PaletteChooserWindow& window = chooser->window();
  QApplication::setActiveWindow(&window);
  QCoreApplication::processEvents();
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(window.focusWidget(), &window.collectionView());
  QTest::keyClick(&window.collectionView(), Qt::Key_Right);
  QTest::keyClick(&window.collectionView(), Qt::Key_Right);
  QTest::keyClick(&window.collectionView(), Qt::Key_Return);
  QCoreApplication::processEvents();
  const auto& documents = applicationController->documentController().documents();
  ASSERT_EQ(documents.size(), 1u);
  auto document = std::static_pointer_cast<Document>(documents[0]);
  EXPECT_EQ(plexa_app_document_test::elementTypeIdentifiers(document->presenter()->store()->state().diagram),
            plexa_app_document_test::elementTypeIdentifiers(plexa_model::Diagram(plexa_model::Palette::universal())));
  EXPECT_FALSE(document->isDocumentEdited());
  EXPECT_FALSE(window.isVisible());

  // Open ends the chooser's sheets and hides it.
  perform("newDocument:");
  EXPECT_EQ(chooser->presenter()->indexPathOfSelectedItem(), (PaletteChooserIndexPath{0, 0}));
  chooser->presenter()->selectItem({0, 1});
  chooser->presenter()->confirm();
  applicationController->hidePaletteChooser();
  QCoreApplication::processEvents();
  EXPECT_FALSE(window.isVisible());
  EXPECT_TRUE(window.findChildren<QFileDialog*>().empty() || !window.findChildren<QFileDialog*>()[0]->isVisible());
}

}  // namespace
}  // namespace plexa_app
