#pragma once

// Documents whose window shows the palette popover, with the popover's parts at hand.

// The core before Qt: Qt's keyword macros would break its declarations.
#include "../window/DocumentWindowTestSupport.h"
#include "plexa_app/palette/PaletteCollectionView.h"
#include "plexa_app/palette/PaletteItemView.h"
#include "plexa_app/palette/PaletteViewController.h"
#include "plexa_app/palette/TypeCellCardView.h"
#include "plexa_app/palette/TypeCellView.h"
#include "plexa_app/routing/CommandRouter.h"
#include "plexa_app/window/PalettePopoverController.h"
#include "plexa_core/interaction/ElementInsertionSession.h"
#include "plexa_qt_shared/resources/StringTable.h"
#include "wayfold/navigation/Wayfold.h"

#include <QTest>

#include <memory>

namespace plexa_app_palette_popover_test {

using plexa_app::PaletteCollectionView;
using plexa_app::PaletteItemView;
using plexa_app::PalettePopoverController;
using plexa_app::PaletteViewController;
using plexa_app_document_test::Document;

inline plexa_model::Palette paletteOfElementTypes(std::size_t count) {
  const plexa_model::Palette universal = plexa_model::Palette::universal();
  std::vector<plexa_model::ElementType> types(universal.elementTypes().begin(),
                                              universal.elementTypes().begin() + static_cast<std::ptrdiff_t>(count));
  return plexa_model::Palette(std::move(types), universal.relationshipTypes());
}

class PalettePopoverTest : public plexa_app_document_test::DocumentWindowTest {
 protected:
  void TearDown() override {
    PaletteItemView::setDragRunner(nullptr);
    DocumentWindowTest::TearDown();
  }

  // A document whose palette has three element types, with one box of the first at (2, 3).
  std::shared_ptr<Document> openThreeTypes() {
    std::shared_ptr<Document> document =
        open(plexa_app_document_test::boxesDiagram({{"a", plexa_model::GridRect(2, 3, 6, 4)}}, paletteOfElementTypes(3)));
    focusCanvas(*document);
    return document;
  }
  static PalettePopoverController& popoverOf(Document& document) {
    return document.windowController()->palettePopoverController();
  }
  static QWidget& popoverWindow(Document& document) { return popoverOf(document).popover()->popover().window(); }
  static PaletteCollectionView& gridOf(Document& document) {
    std::shared_ptr<PaletteViewController> page = popoverOf(document).palettePage();
    EXPECT_TRUE(page && page->collectionViewController());
    return page->collectionViewController()->collectionView();
  }
  // The centre of card `index`, in the popover window's coordinates.
  static QPoint cardCentre(Document& document, std::int64_t index, QPoint offset = QPoint()) {
    plexa_app::TypeCellCardView* card = gridOf(document).itemView(index)->cellView()->cardView();
    return card->mapTo(&popoverWindow(document), card->rect().center() + offset);
  }
  // Mouse input as the window system delivers it: to the widget under the pointer, or to the
  // one holding the mouse.
  static void press(QWidget& window, QPoint at, Qt::KeyboardModifiers modifiers = {}) {
    QTest::mousePress(window.windowHandle(), Qt::LeftButton, modifiers, at);
  }
  static void moveTo(QWidget& window, QPoint at) { QTest::mouseMove(window.windowHandle(), at); }
  static void release(QWidget& window, QPoint at) { QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {}, at); }

  void addNewElement(Document& document) {
    document.presenter()->canvasViewPresenter()->addNewElement(plexa_core::CanvasCommandSource::mainMenu);
    QCoreApplication::processEvents();
    ASSERT_TRUE(popoverOf(document).isShown());
  }
  static std::size_t elementCount(Document& document) {
    return document.presenter()->store()->state().diagram.allElementIdentifiers().size();
  }
  // Whether the canvas shows the preview of a new element.
  static bool insertionRuns(Document& document) {
    return document.presenter()->store()->state().interactionState.currentSessionAs<plexa_core::ElementInsertionSession>() !=
           nullptr;
  }

  const plexa_qt_shared::StringTable& strings = plexa_qt_shared::mainStringTable();
  plexa_app::CommandRouter router;
};

}  // namespace plexa_app_palette_popover_test
