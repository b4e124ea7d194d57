#pragma once

// The document window's toolbar: a fixed bar of six items, each its control above its label:
// Add Element, Set Type (two momentary segments), Rename, Palette, Zoom (a pop-up of the zoom
// levels) and Export, with spaces between them. The controls send their commands to the first
// answerer from the focused widget of the window (the canvas when the focus is elsewhere), the
// way menu items do; their enabled states and the zoom selection follow the toolbar presenter.
//
// When the window is too narrow for all items, items leave by visibility priority: spaces
// first, then Rename and Zoom (low), then Palette and Export (standard), then Add Element and
// Set Type (high), each priority from the trailing end. A button at the end then lists the
// hidden items' menu forms, which send the overflow-menu commands. Main thread only.

// The core before Qt: Qt's keyword macros would break its declarations.
#include "plexa_core/presenters/palette/PaletteConfiguration.h"
#include "plexa_core/presenters/toolbar/DocumentToolbarPresenters.h"
#include "plexa_model/types/ObjectTypeKind.h"
#include "reactive/Disposable.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QPointer>
#include <QString>
#include <QToolBar>

#include "plexa_app/routing/CommandRouter.h"
#include "plexa_app/window/PalettePopoverController.h"

class QComboBox;
class QMenu;
class QToolButton;

namespace panewerk {
class SegmentedControl;
}

namespace plexa_app {

// Visibility priorities: who leaves a narrow toolbar first (the lowest).
namespace toolbar_priority {
inline constexpr int space = -1001;
inline constexpr int low = -1000;
inline constexpr int standard = 0;
inline constexpr int high = 1000;
}  // namespace toolbar_priority

// An item as the overflow sees it: its width and priority; a flexible item is never hidden and
// takes no room of its own.
struct ToolbarItemFit {
  int width = 0;
  int priority = toolbar_priority::standard;
  bool isFlexible = false;
};

// Which items to hide so that the rest, `spacing` apart, fits `available` together with the
// overflow button (counted once anything is hidden): lowest priority first, within a priority
// from the trailing end.
std::vector<bool> toolbarHiddenItems(const std::vector<ToolbarItemFit>& items, int available, int spacing,
                                     int overflowButtonWidth);

class DocumentToolbar final : public QToolBar {
 public:
  // One item of the bar, in order.
  struct Item {
    QString identifier;
    QWidget* view = nullptr;
    int priority = toolbar_priority::standard;
    bool isFlexible = false;
    // Adds the item's menu form to the overflow menu; none for spaces.
    std::function<void(QMenu&)> addMenuForm;
  };

  explicit DocumentToolbar(QWidget* parent = nullptr);

  void addItem(Item item);
  // The identifiers of the items hidden now (spaces have an empty one).
  std::vector<QString> hiddenItemIdentifiers() const;
  bool isItemHidden(const QString& identifier) const;
  QToolButton& overflowButton() const { return *overflowButton_; }
  // The overflow menu as it is shown now: the hidden items' menu forms.
  QMenu& overflowMenu() const { return *overflowMenu_; }
  // Fits the items to the bar's width now.
  void updateOverflow();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct PlacedItem {
    Item item;
    QAction* action = nullptr;
  };
  void rebuildOverflowMenu();

  std::vector<PlacedItem> items_;
  QToolButton* overflowButton_;
  QAction* overflowAction_;
  QMenu* overflowMenu_;
};

class DocumentToolbarController {
 public:
  // Where commands start when the window's focus is elsewhere, e.g. in the toolbar itself.
  DocumentToolbarController(plexa_core::DocumentToolbarPresenter& presenter, QWidget* defaultCommandView);
  ~DocumentToolbarController();
  DocumentToolbarController(const DocumentToolbarController&) = delete;
  DocumentToolbarController& operator=(const DocumentToolbarController&) = delete;

  DocumentToolbar& toolbar() const { return *toolbar_; }
  QToolButton& addElementButton() const { return *addElementButton_; }
  panewerk::SegmentedControl& setTypeControl() const { return *setTypeControl_; }
  QWidget& setTypeItemView() const { return *setTypeItemView_; }
  QToolButton& renameButton() const { return *renameButton_; }
  QToolButton& paletteButton() const { return *paletteButton_; }
  QComboBox& zoomPopUpButton() const { return *zoomPopUpButton_; }
  QToolButton& exportButton() const { return *exportButton_; }

  // Without the application's router (tools, tests), the window's document answers after the
  // focused widgets through this target.
  void setDocumentCommandTarget(CommandTarget* target) { documentCommandTarget_ = target; }

  // Where the palette opened from the toolbar points: below the segment of the kind being set,
  // or below the Add Element button. None while that item is in the overflow menu. Adding a
  // relationship from the toolbar is a programming error.
  std::optional<PalettePopoverPositioningInfo> palettePopoverPositioningInfo(
      plexa_core::PalettePurpose purpose, plexa_model::ObjectTypeKind typeKind) const;

  // Sends a command as the toolbar's items do; false when nobody took it.
  bool sendCommand(const Command& command) const;
  // Enables the action as its answerer says.
  void validate(CommandAction& action) const;

 private:
  std::vector<CommandTarget*> commandChain() const;
  CommandAction* makeMenuFormAction(QMenu& menu, const QString& title, const char* command, const QString& image) const;

  plexa_core::DocumentToolbarPresenter& presenter_;
  QPointer<QWidget> defaultCommandView_;
  CommandTarget* documentCommandTarget_ = nullptr;
  QPointer<DocumentToolbar> toolbar_;
  QToolButton* addElementButton_ = nullptr;
  QWidget* setTypeItemView_ = nullptr;
  panewerk::SegmentedControl* setTypeControl_ = nullptr;
  QToolButton* renameButton_ = nullptr;
  QToolButton* paletteButton_ = nullptr;
  QComboBox* zoomPopUpButton_ = nullptr;
  QToolButton* exportButton_ = nullptr;
  std::vector<reactive::ScopedDisposable> bindings_;
};

}  // namespace plexa_app
