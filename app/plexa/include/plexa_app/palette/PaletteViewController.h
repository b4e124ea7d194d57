#pragma once

// The palette page of the palette popover: the grid of type cards, or an invitation to create
// the first type when the palette has none of the wanted kind, between the popover's title bar
// (with a help button) and a bottom bar of Customize and New. While the popover is the active
// window the document window's menu shortcuts do not reach it, so the page answers the palette
// commands itself. Escape closes the popover. Main thread only.

// The core before Qt: Qt's keyword macros would break its declarations.
#include "logging/Logger.h"
#include "plexa_core/presenters/palette/PalettePresenter.h"
#include "reactive/Disposable.h"
#include "wayfold/navigation/WayfoldContentViewController.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QPointer>
#include <QString>

#include "plexa_app/version/UIStyle.h"

class QLabel;
class QPushButton;

namespace vellox_qt {
class QtRenderer;
}

namespace plexa_app {

class CommandAction;
class PaletteCollectionViewController;

// The invitation shown while the palette has no type of the popover's kind.
class PaletteEmptyStateViewController {
 public:
  static constexpr qreal minPadding = 20;
  static constexpr qreal height = 180;
  static constexpr qreal labelFontSize = 11;

  // The label's text broken before its last "a new", so that it reads as two balanced lines.
  static QString labelText(const QString& text);

  explicit PaletteEmptyStateViewController(std::shared_ptr<plexa_core::PaletteEmptyStateViewPresenter> presenter);
  ~PaletteEmptyStateViewController();
  PaletteEmptyStateViewController(const PaletteEmptyStateViewController&) = delete;
  PaletteEmptyStateViewController& operator=(const PaletteEmptyStateViewController&) = delete;

  // Made on first use; deleted with the widget that takes it (or with this controller when
  // none did).
  QWidget& view();
  QPushButton& newTypeButton();
  QLabel& label();

 private:
  std::shared_ptr<plexa_core::PaletteEmptyStateViewPresenter> presenter_;
  QPointer<QWidget> view_;
  QPointer<QPushButton> newTypeButton_;
  QPointer<QLabel> label_;
};

class PaletteViewController final : public wayfold::WayfoldContentViewController {
 public:
  static constexpr qreal buttonMinWidth = 70;
  // The palette commands the page answers, as the main menu names them.
  static const std::vector<std::string>& paletteCommandNames();

  PaletteViewController(UIStyle uiStyle, std::shared_ptr<plexa_core::PalettePresenter> presenter,
                        std::shared_ptr<vellox_qt::QtRenderer> renderer, qreal collectionViewHeight,
                        bool isCollectionViewScrollable);
  ~PaletteViewController() override;

  const std::shared_ptr<plexa_core::PalettePresenter>& presenter() const { return presenter_; }
  qreal collectionViewHeight() const { return collectionViewHeight_; }
  bool isCollectionViewScrollable() const { return isCollectionViewScrollable_; }
  // One of them, made with the page's view.
  PaletteCollectionViewController* collectionViewController() const { return collectionViewController_.get(); }
  PaletteEmptyStateViewController* emptyStateViewController() const { return emptyStateViewController_.get(); }
  // The page's own items for the palette commands, with the main menu's shortcuts.
  const std::vector<CommandAction*>& commandActions() const { return commandActions_; }

  QString topBarTitle() const override;
  QWidget* provideTopBarTrailingView() override;
  QWidget* provideBottomBarView() override;
  QWidget* initialFirstResponder() const override;
  void willBeginTransitionFrom(wayfold::WayfoldContentViewController& page,
                               wayfold::WayfoldTransitionDirection direction) override;
  void willClosePopover() override;

  // The command part of the page's view.
  bool answersCommand(const std::string& name) const;
  bool validateCommand(const std::string& name) const;
  void performCommand(const std::string& name);
  // Called by the view.
  void viewDidAppear();

 protected:
  std::unique_ptr<QWidget> makeView() override;

 private:
  void makeContent();
  void registerCommands(QWidget& view);

  UIStyle uiStyle_;
  std::shared_ptr<plexa_core::PalettePresenter> presenter_;
  std::shared_ptr<vellox_qt::QtRenderer> renderer_;
  logging::Logger logger_;
  qreal collectionViewHeight_;
  bool isCollectionViewScrollable_;
  std::unique_ptr<PaletteCollectionViewController> collectionViewController_;
  std::unique_ptr<PaletteEmptyStateViewController> emptyStateViewController_;
  std::vector<CommandAction*> commandActions_;
  bool didAppear_ = false;
  reactive::CompositeDisposable observations_;
};

}  // namespace plexa_app
