#pragma once

// A document window with the palette editor sheet opened from its menu, and the sheet's parts
// at hand.

// The core before Qt: Qt's keyword macros would break its declarations.
#include "../window/DocumentWindowTestSupport.h"
#include "plexa_app/menus/MainMenu.h"
#include "plexa_app/palette_editor/PaletteEditorTypesCollectionView.h"
#include "plexa_app/palette_editor/PaletteEditorTypesItemView.h"
#include "plexa_app/palette_editor/PaletteEditorTypesPaneViewController.h"
#include "plexa_app/palette_editor/PaletteEditorWindow.h"
#include "plexa_app/routing/CommandRouter.h"
#include "plexa_qt_shared/resources/StringTable.h"

#include <QApplication>
#include <QMenuBar>

#include <memory>
#include <vector>

namespace plexa_app_palette_editor_sheet_test {

class PaletteEditorOpenSheetTest : public plexa_app_document_test::DocumentWindowTest {
 protected:
  // A document of `count` element types of the universal palette with its relationship types,
  // the first element type used by one box.
  void openDocument(std::size_t count) {
    const plexa_model::Palette universal = plexa_model::Palette::universal();
    std::vector<plexa_model::ElementType> types(universal.elementTypes().begin(),
                                                universal.elementTypes().begin() + static_cast<std::ptrdiff_t>(count));
    document = open(plexa_app_document_test::boxesDiagram(
        {{"a", plexa_model::GridRect(2, 3, 6, 4)}}, plexa_model::Palette(std::move(types), universal.relationshipTypes())));
    ASSERT_TRUE(document);
    focusCanvas(*document);
    bar = plexa_app::buildMenuBar(plexa_app::mainMenuDescription(strings, std::nullopt), router, strings,
                                  document->documentWindow());
  }
  void TearDown() override {
    document.reset();
    DocumentWindowTest::TearDown();
  }

  // Customize Palette… from the menu, and a turn for the sheet to show and take the keys.
  plexa_app::PaletteEditorWindow* openEditor() {
    focusCanvas(*document);
    plexa_app::CommandAction* customize = nullptr;
    for (QAction* action : bar->findChildren<QAction*>())
      if (auto* item = dynamic_cast<plexa_app::CommandAction*>(action); item && item->command().name == "openPaletteEditor:")
        customize = item;
    EXPECT_TRUE(customize && router.perform(*customize));
    QCoreApplication::processEvents();
    plexa_app::PaletteEditorWindow* sheet = nullptr;
    for (auto* each : document->documentWindow()->findChildren<plexa_app::PaletteEditorWindow*>())
      if (each->isVisible()) sheet = each;
    if (sheet) {
      sheet->activateWindow();
      QApplication::setActiveWindow(sheet);
      QCoreApplication::processEvents();
    }
    return sheet;
  }
  static void settle() {
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  const plexa_core::DocumentState& documentState() const { return document->presenter()->store()->state(); }
  static plexa_app::PaletteEditorTypesCollectionView& gridOf(plexa_app::PaletteEditorWindow& sheet) {
    return sheet.editorViewController().typesPaneViewController().collectionViewController().collectionView();
  }
  static plexa_core::PaletteEditorPresenter& editorOf(plexa_app::PaletteEditorWindow& sheet) {
    return *sheet.editorViewController().presenter();
  }
  static const plexa_core::PaletteEditorState& editorState(plexa_app::PaletteEditorWindow& sheet) {
    return editorOf(sheet).store()->state();
  }
  static void select(plexa_app::PaletteEditorWindow& sheet, plexa_core::PaletteEditorIndexSet indices) {
    gridOf(sheet).presenter()->selectItems(std::move(indices));
    settle();
  }

  const plexa_qt_shared::StringTable& strings = plexa_qt_shared::mainStringTable();
  plexa_app::CommandRouter router;
  std::shared_ptr<plexa_app_document_test::Document> document;
  QMenuBar* bar = nullptr;
};

}  // namespace plexa_app_palette_editor_sheet_test
