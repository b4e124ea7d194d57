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
#include <string>
#include <vector>

namespace plexa_app_palette_editor_sheet_test {

// The first `count` element types of the universal palette, with or without its relationship types.
inline plexa_model::Palette paletteOfElementTypes(std::size_t count, bool withRelationshipTypes) {
  const plexa_model::Palette universal = plexa_model::Palette::universal();
  std::vector<plexa_model::ElementType> types(universal.elementTypes().begin(),
                                              universal.elementTypes().begin() + static_cast<std::ptrdiff_t>(count));
  return plexa_model::Palette(std::move(types), withRelationshipTypes ? universal.relationshipTypes()
                                                                      : std::vector<plexa_model::RelationshipType>{});
}

// A box "a" of the palette's first element type and, for each further used type, a box of that
// type beside it.
inline plexa_model::Diagram diagramUsingElementTypes(const plexa_model::Palette& palette, std::size_t usedTypeCount) {
  plexa_model::Diagram diagram(palette);
  plexa_model::ObjectsInsertionSpecification insertion;
  for (std::size_t index = 0; index < usedTypeCount; ++index) {
    const std::string name = index == 0 ? std::string("a") : "a" + std::to_string(index);
    const auto left = static_cast<std::int64_t>(2 + 8 * index);
    insertion.elementSpecifications.emplace_back(
        plexa_model::Diagram::ElementIdentifier(name), palette.elementTypes()[index].identifier,
        plexa_model::ElementCaption(name),
        plexa_model::ElementGeometry(plexa_model::GridRect(left, 3, 6, 4), plexa_model::SubGridSize(2, 1)),
        plexa_model::InsertionMode::append());
  }
  plexa_model::insertObjects(diagram, insertion);
  return diagram;
}

inline plexa_app::CommandAction* findCommandItem(const QWidget& menu, const std::string& command) {
  for (QAction* action : menu.findChildren<QAction*>())
    if (auto* item = dynamic_cast<plexa_app::CommandAction*>(action); item && item->command().name == command)
      return item;
  return nullptr;
}

class PaletteEditorOpenSheetTest : public plexa_app_document_test::DocumentWindowTest {
 protected:
  // A document of `count` element types of the universal palette, with or without its
  // relationship types, the first `usedTypeCount` element types used by one box each; the canvas
  // has the focus and the menu bar is built.
  void openDocument(std::size_t count, bool withRelationshipTypes = true, std::size_t usedTypeCount = 1) {
    document = open(diagramUsingElementTypes(paletteOfElementTypes(count, withRelationshipTypes), usedTypeCount));
    ASSERT_TRUE(document);
    focusCanvas(*document);
    bar = plexa_app::buildMenuBar(plexa_app::mainMenuDescription(strings, std::nullopt), router, strings,
                                  document->documentWindow());
  }
  void TearDown() override {
    document.reset();
    DocumentWindowTest::TearDown();
  }

  // Customize Palette… from the menu (Ctrl+1), and a turn for the sheet to show and take the keys.
  plexa_app::PaletteEditorWindow* openEditor() {
    focusCanvas(*document);
    plexa_app::CommandAction* customize = findCommandItem(*bar, "openPaletteEditor:");
    EXPECT_TRUE(customize);
    if (!customize) return nullptr;
    EXPECT_EQ(customize->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_1));
    EXPECT_TRUE(router.perform(*customize));
    QCoreApplication::processEvents();
    plexa_app::PaletteEditorWindow* sheet = shownSheet();
    if (sheet) {
      sheet->activateWindow();
      QApplication::setActiveWindow(sheet);
      QCoreApplication::processEvents();
    }
    return sheet;
  }
  plexa_app::PaletteEditorWindow* shownSheet() const {
    for (auto* sheet : document->documentWindow()->findChildren<plexa_app::PaletteEditorWindow*>())
      if (sheet->isVisible()) return sheet;
    return nullptr;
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
