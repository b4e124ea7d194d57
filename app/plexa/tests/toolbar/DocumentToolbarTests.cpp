// The document window's toolbar: its states from the presenter, its commands, the palette's
// anchors and the overflow of a narrow window.

// The core before Qt: Qt's keyword macros would break its declarations.
#include "../window/DocumentWindowTestSupport.h"

#include <QComboBox>
#include <QMainWindow>
#include <QMenu>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "panewerk/factories/SegmentedControl.h"
#include "plexa_app/export/ExportSheet.h"
#include "plexa_app/palette/PaletteViewController.h"
#include "plexa_app/toolbar/DocumentToolbar.h"
#include "plexa_app/version/ApplicationIdentifier.h"
#include "plexa_app/window/PalettePopoverController.h"
#include "wayfold/navigation/Wayfold.h"

namespace plexa_app_document_test {

namespace {

using plexa_app::DocumentToolbar;
using plexa_app::DocumentToolbarController;
using plexa_app::ToolbarItemFit;
namespace priority = plexa_app::toolbar_priority;

QString toolbarIdentifier(const char* tail) {
  return QString::fromStdString(std::string(plexa_app::applicationIdentifier()) + ".toolbar." + tail);
}

class DocumentToolbarTest : public DocumentWindowTest {
 protected:
  static DocumentToolbarController& toolbarOf(Document& document) {
    return document.windowController()->toolbarController();
  }
  std::shared_ptr<Document> openOneBox() {
    return open(boxesDiagram({{"a", plexa_model::GridRect(2, 3, 10, 4)}}), "Box.plexa");
  }
  static void showWindow(Document& document) {
    document.documentWindow()->show();
    QCoreApplication::processEvents();
  }
};

TEST_F(DocumentToolbarTest, SetTypeAndRenameFollowTheSelection) {
  std::shared_ptr<Document> document = openOneBox();
  DocumentToolbarController& toolbar = toolbarOf(*document);
  EXPECT_FALSE(toolbar.setTypeItemView().isEnabled());
  EXPECT_FALSE(toolbar.setTypeControl().isSegmentEnabled(0));
  EXPECT_FALSE(toolbar.setTypeControl().isSegmentEnabled(1));
  EXPECT_FALSE(toolbar.renameButton().isEnabled());
  EXPECT_TRUE(toolbar.addElementButton().isEnabled());
  EXPECT_TRUE(toolbar.paletteButton().isEnabled());
  EXPECT_TRUE(toolbar.exportButton().isEnabled());

  document->presenter()->canvasViewPresenter()->selectAll();
  EXPECT_TRUE(toolbar.setTypeItemView().isEnabled());
  EXPECT_TRUE(toolbar.setTypeControl().isSegmentEnabled(0));
  EXPECT_FALSE(toolbar.setTypeControl().isSegmentEnabled(1));
  EXPECT_TRUE(toolbar.renameButton().isEnabled());
  // The six items in order, under their identifiers.
  std::vector<QString> names;
  for (QAction* action : toolbar.toolbar().actions())
    if (!action->objectName().isEmpty()) names.push_back(action->objectName());
  EXPECT_EQ(names, (std::vector<QString>{toolbarIdentifier("addElement"), toolbarIdentifier("setType"),
                                         toolbarIdentifier("rename"), toolbarIdentifier("palette"),
                                         toolbarIdentifier("zoom"), toolbarIdentifier("export")}));
}

TEST_F(DocumentToolbarTest, ChoosingAZoomLevelZoomsAndZoomingElsewhereMovesTheChoice) {
  std::shared_ptr<Document> document = openOneBox();
  QComboBox& zoom = toolbarOf(*document).zoomPopUpButton();
  plexa_core::DocumentToolbarPresenter& presenter = document->presenter()->toolbarPresenter();
  ASSERT_EQ(zoom.count(), static_cast<int>(presenter.zoomPopUpButtonEntries().size()));
  ASSERT_GT(zoom.count(), 2);
  const auto& store = document->presenter()->store();
  const float gridBefore = store->state().canvasState.scale.gridSize();
  const int start = zoom.currentIndex();
  ASSERT_EQ(zoom.itemData(start).toLongLong(), presenter.zoomLevelIndex().value());
  ASSERT_EQ(zoom.itemText(start).toStdString(), presenter.zoomPopUpButtonEntries()[start].label);

  const int chosen = start > 0 ? start - 1 : start + 1;
  zoom.setCurrentIndex(chosen);
  zoom.activated(chosen);
  EXPECT_EQ(presenter.zoomLevelIndex().value(), zoom.itemData(chosen).toLongLong());
  EXPECT_NE(store->state().canvasState.scale.gridSize(), gridBefore);

  // Zoom In from a menu or key: the pop-up shows the next level; setting it sends nothing back.
  document->presenter()->canvasViewPresenter()->zoomIn(std::nullopt);
  EXPECT_EQ(zoom.currentIndex(), chosen + 1);
  EXPECT_EQ(presenter.zoomLevelIndex().value(), zoom.itemData(chosen + 1).toLongLong());
}

TEST_F(DocumentToolbarTest, AddElementOpensThePaletteBelowItsButtonAndSetTypeBelowItsSegment) {
  std::shared_ptr<Document> document = openSample();
  showWindow(*document);
  DocumentToolbarController& toolbar = toolbarOf(*document);
  const plexa_app::PalettePopoverController& popover = document->windowController()->palettePopoverController();

  QTest::mouseClick(&toolbar.addElementButton(), Qt::LeftButton);
  QCoreApplication::processEvents();
  ASSERT_TRUE(popover.isShown());
  const plexa_app::PaletteShowRequest added = *popover.shownRequest();
  EXPECT_EQ(added.paletteConfiguration.purpose, plexa_core::PalettePurpose::add);
  EXPECT_TRUE(added.paletteConfiguration.location.is<plexa_core::PaletteLocation::Toolbar>());
  EXPECT_EQ(added.popoverPositioningInfo.positioningView.data(), &toolbar.addElementButton());
  EXPECT_TRUE(added.popoverPositioningInfo.positioningRect.isEmpty());
  const QRect button(toolbar.addElementButton().mapToGlobal(QPoint(0, 0)), toolbar.addElementButton().size());
  const QRect popoverFrame = popover.popover()->popover().window().geometry();
  EXPECT_GE(popoverFrame.top(), button.bottom());
  EXPECT_LE(popoverFrame.left(), button.center().x());
  EXPECT_GE(popoverFrame.right(), button.center().x());

  // The relationship segment, with relationships selected.
  document->presenter()->canvasViewPresenter()->selectAll();
  ASSERT_TRUE(toolbar.setTypeControl().isSegmentEnabled(1));
  QTest::mouseClick(toolbar.setTypeControl().segmentButton(1), Qt::LeftButton);
  QCoreApplication::processEvents();
  ASSERT_TRUE(popover.isShown());
  const plexa_app::PaletteShowRequest set = *popover.shownRequest();
  EXPECT_EQ(set.paletteConfiguration.purpose, plexa_core::PalettePurpose::set);
  EXPECT_EQ(set.paletteConfiguration.typeKind, plexa_model::ObjectTypeKind::relationshipType);
  EXPECT_EQ(set.popoverPositioningInfo.positioningView.data(), &toolbar.setTypeControl());
  EXPECT_EQ(set.popoverPositioningInfo.positioningRect, QRectF(toolbar.setTypeControl().rectForSegment(1)));
  EXPECT_EQ(popover.palettePage()->topBarTitle(), "Set Relationship Type");
  const QRect segment(toolbar.setTypeControl().mapToGlobal(toolbar.setTypeControl().rectForSegment(1).topLeft()),
                      toolbar.setTypeControl().rectForSegment(1).size());
  EXPECT_GE(popover.popover()->popover().window().geometry().top(), segment.bottom());
}

TEST_F(DocumentToolbarTest, ExportAndRenameReachTheirAnswerers) {
  std::shared_ptr<Document> document = openOneBox();
  DocumentToolbarController& toolbar = toolbarOf(*document);
  QTest::mouseClick(&toolbar.exportButton(), Qt::LeftButton);
  ASSERT_NE(document->exportSheet(), nullptr);
  QTest::keyClick(document->exportSheet(), Qt::Key_Escape);

  document->presenter()->canvasViewPresenter()->selectAll();
  QTest::mouseClick(&toolbar.renameButton(), Qt::LeftButton);
  QCoreApplication::processEvents();
  EXPECT_NE(canvasOf(*document).textEditor(), nullptr);
}

TEST(ToolbarOverflowTest, ItemsLeaveByPriorityAndFromTheTrailingEndWithinOne) {
  // Add, space, Set Type, space, Rename, flexible, Palette, space, Zoom, space, Export.
  const std::vector<ToolbarItemFit> items{
      {60, priority::high},  {8, priority::space}, {80, priority::high},  {8, priority::space},
      {60, priority::low},   {0, priority::space, true}, {60, priority::standard}, {8, priority::space},
      {90, priority::low},   {8, priority::space}, {60, priority::standard}};
  const int spacing = 2;
  const int overflow = 20;
  auto hiddenAt = [&](int width) {
    std::vector<int> hidden;
    const std::vector<bool> flags = plexa_app::toolbarHiddenItems(items, width, spacing, overflow);
    for (std::size_t index = 0; index < flags.size(); ++index)
      if (flags[index]) hidden.push_back(static_cast<int>(index));
    return hidden;
  };
  struct Case {
    int width;
    std::vector<int> hidden;
  };
  // All shown: 442 of items and 20 of spacing. Once anything is hidden the overflow button (and
  // its spacing) counts too.
  for (const Case& c : {Case{480, {}},
                        Case{450, {1, 3, 7, 9}},                     // the spaces first
                        Case{440, {1, 3, 7, 8, 9}},                  // then Zoom, the trailing low item
                        Case{340, {1, 3, 4, 7, 8, 9}},               // then Rename
                        Case{280, {1, 3, 4, 7, 8, 9, 10}},           // then Export
                        Case{220, {1, 3, 4, 6, 7, 8, 9, 10}},        // then Palette
                        Case{150, {1, 2, 3, 4, 6, 7, 8, 9, 10}},     // then Set Type
                        Case{60, {0, 1, 2, 3, 4, 6, 7, 8, 9, 10}}}) {  // Add Element last; never the flexible space
    EXPECT_EQ(hiddenAt(c.width), c.hidden) << c.width;
  }
}

TEST_F(DocumentToolbarTest, ANarrowWindowHidesItemsByPriorityAndTheOverflowMenuSendsTheirCommands) {
  std::shared_ptr<Document> document = openOneBox();
  showWindow(*document);
  DocumentToolbarController& controller = toolbarOf(*document);
  DocumentToolbar& toolbar = controller.toolbar();
  QMainWindow& window = *document->documentWindow();
  EXPECT_TRUE(toolbar.hiddenItemIdentifiers().empty());
  EXPECT_FALSE(toolbar.overflowButton().isVisibleTo(&toolbar));

  // The narrowest window: the low items go before the standard ones; the high ones stay.
  window.resize(window.minimumSizeHint().width(), window.height());
  QCoreApplication::processEvents();
  ASSERT_LT(window.width(), 440);
  const std::vector<QString> hiddenNarrow = toolbar.hiddenItemIdentifiers();
  auto hidden = [&toolbar](const char* tail) { return toolbar.isItemHidden(toolbarIdentifier(tail)); };
  EXPECT_FALSE(hiddenNarrow.empty());
  EXPECT_TRUE(hidden("zoom"));
  EXPECT_FALSE(hidden("addElement"));
  EXPECT_FALSE(hidden("setType"));
  if (hidden("palette") || hidden("export")) {
    EXPECT_TRUE(hidden("rename"));
  }
  EXPECT_TRUE(toolbar.overflowButton().isVisibleTo(&toolbar));

  // Out of the window, to narrow it further than a window goes.
  window.removeToolBar(&toolbar);
  toolbar.setParent(nullptr);
  toolbar.show();
  // The width at which each item first leaves, narrowing step by step.
  std::map<QString, int> leftAt;
  for (int width = toolbar.width(); width >= 40; width -= 5) {
    toolbar.resize(width, toolbar.height());
    for (const QString& identifier : toolbar.hiddenItemIdentifiers())
      if (!identifier.isEmpty()) leftAt.emplace(identifier, width);
  }
  ASSERT_EQ(leftAt.size(), 6u);
  const int rename = leftAt[toolbarIdentifier("rename")];
  const int zoom = leftAt[toolbarIdentifier("zoom")];
  const int palette = leftAt[toolbarIdentifier("palette")];
  const int exportItem = leftAt[toolbarIdentifier("export")];
  const int setType = leftAt[toolbarIdentifier("setType")];
  const int addElement = leftAt[toolbarIdentifier("addElement")];
  EXPECT_GT(std::min(rename, zoom), std::max(palette, exportItem));
  EXPECT_GT(std::min(palette, exportItem), std::max(setType, addElement));
  EXPECT_GE(setType, addElement);
  EXPECT_TRUE(toolbar.overflowButton().isVisibleTo(&toolbar));

  // Everything is in the menu now; its Add Element opens the palette on the canvas.
  toolbar.overflowMenu().aboutToShow();
  std::vector<QString> titles;
  QAction* addElementForm = nullptr;
  for (QAction* action : toolbar.overflowMenu().actions()) {
    titles.push_back(action->text());
    if (action->text() == "Add Element") addElementForm = action;
  }
  EXPECT_EQ(titles, (std::vector<QString>{"Add Element", "Set Type", "Rename", "Palette", "Zoom", "Export"}));
  ASSERT_NE(addElementForm, nullptr);
  ASSERT_TRUE(addElementForm->isEnabled());
  addElementForm->trigger();
  QCoreApplication::processEvents();
  const plexa_app::PalettePopoverController& popover = document->windowController()->palettePopoverController();
  ASSERT_TRUE(popover.isShown());
  EXPECT_TRUE(popover.shownRequest()->paletteConfiguration.location.is<plexa_core::PaletteLocation::Canvas>());
  EXPECT_EQ(popover.shownRequest()->popoverPositioningInfo.positioningView.data(), &canvasOf(*document));

  // Wide again: every item is back and the overflow button goes.
  toolbar.resize(1200, toolbar.height());
  QCoreApplication::processEvents();
  EXPECT_TRUE(toolbar.hiddenItemIdentifiers().empty());
  EXPECT_FALSE(toolbar.overflowButton().isVisibleTo(&toolbar));
  window.addToolBar(&toolbar);
}

}  // namespace

}  // namespace plexa_app_document_test
