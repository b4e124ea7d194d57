#include "plexa_app/palette_editor/PaletteEditorTypeEditorPane.h"

#include "panewerk/views/ViewHelpers.h"
#include "plexa_app/menus/MainMenu.h"
#include "plexa_app/palette/PaletteCollectionView.h"
#include "plexa_app/palette_editor/PaletteEditorFrameViews.h"
#include "plexa_app/strings/CommandTitleStrings.h"
#include "plexa_app/type_editor/TypeEditorViewController.h"
#include "plexa_qt_shared/resources/StringTable.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>
#include <utility>

namespace plexa_app {

panewerk::UndoContinuationProvider paletteEditorUndoContinuationProvider(
    const std::shared_ptr<plexa_core::PaletteEditorPresenter>& presenter) {
  std::weak_ptr<plexa_core::PaletteEditorPresenter> weakPresenter = presenter;
  panewerk::UndoContinuationProvider provider;
  provider.provideUndoContinuation = [weakPresenter]() -> std::optional<panewerk::UndoContinuation> {
    const std::shared_ptr<plexa_core::PaletteEditorPresenter> editor = weakPresenter.lock();
    if (!editor || !editor->canUndo()) return std::nullopt;
    return panewerk::UndoContinuation{localizedUndoMenuItemTitle(UndoMenuItemKind::undo, editor->undoMenuItemTitle()),
                                      [weakPresenter] {
                                        if (auto target = weakPresenter.lock()) target->undo();
                                      }};
  };
  provider.provideRedoContinuation = [weakPresenter]() -> std::optional<panewerk::UndoContinuation> {
    const std::shared_ptr<plexa_core::PaletteEditorPresenter> editor = weakPresenter.lock();
    if (!editor || !editor->canRedo()) return std::nullopt;
    return panewerk::UndoContinuation{localizedUndoMenuItemTitle(UndoMenuItemKind::redo, editor->redoMenuItemTitle()),
                                      [weakPresenter] {
                                        if (auto target = weakPresenter.lock()) target->redo();
                                      }};
  };
  return provider;
}

// --- Content view

void PaletteEditorTypeEditorPaneView::keyPressEvent(QKeyEvent* event) {
  QWidget* focus = QApplication::focusWidget();
  const bool focusInside = focus && (focus == this || isAncestorOf(focus));
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && window() != this && focusInside) {
    event->accept();
    if (didPressEscapeCallback) didPressEscapeCallback();
    return;
  }
  QWidget::keyPressEvent(event);
}

// --- Empty selection

PaletteEditorEmptySelectionView::PaletteEditorEmptySelectionView(QWidget* parent) : QWidget(parent) {
  setObjectName("paletteEditorEmptySelection");
  iconView_ = new QLabel;
  iconView_->setObjectName("paletteEditorEmptySelectionIcon");
  iconView_->setAlignment(Qt::AlignCenter);
  auto* label = new QLabel(QString::fromStdString(plexa_qt_shared::localizedString(
      "paletteEditor.typeEditorPane.emptySelection.label", "Select a type to edit its attributes.")));
  label->setObjectName("paletteEditorEmptySelectionLabel");
  QFont font = label->font();
  font.setPointSize(12);
  label->setFont(font);
  label->setAlignment(Qt::AlignCenter);
  label->setWordWrap(true);
  label->setForegroundRole(QPalette::PlaceholderText);
  auto* stack = new QVBoxLayout(this);
  stack->setContentsMargins(minPadding, 0, minPadding, 0);
  stack->addStretch(1);
  stack->addWidget(iconView_, 0, Qt::AlignHCenter);
  // Across the whole width (the text is centred in it): a label placed by alignment gets its
  // one-line height and clips a wrapped second line.
  stack->addWidget(label);
  stack->addStretch(1);
  updateIcon();
}

void PaletteEditorEmptySelectionView::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) updateIcon();
}

void PaletteEditorEmptySelectionView::updateIcon() {
  // The image's shape in the secondary text colour.
  const qreal ratio = devicePixelRatioF();
  QPixmap pixmap = menuItemIcon("PaletteEditorEmptyStateIcon").pixmap(QSize(40, 40), ratio);
  QPainter painter(&pixmap);
  painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
  painter.fillRect(pixmap.rect(), palette().color(QPalette::PlaceholderText));
  painter.end();
  iconView_->setPixmap(pixmap);
}

// --- Controller

PaletteEditorTypeEditorPaneViewController::PaletteEditorTypeEditorPaneViewController(
    std::shared_ptr<plexa_core::PaletteEditorTypeEditorPanePresenter> presenter, UIStyle uiStyle,
    std::optional<panewerk::UndoContinuationProvider> undoContinuationProvider,
    std::shared_ptr<vellox_qt::QtRenderer> renderer)
    : presenter_(std::move(presenter)),
      uiStyle_(uiStyle),
      undoContinuationProvider_(std::move(undoContinuationProvider)),
      renderer_(std::move(renderer)) {}

PaletteEditorTypeEditorPaneViewController::~PaletteEditorTypeEditorPaneViewController() {
  observations_.dispose();
  if (view_ && !view_->parent()) delete view_.data();
}

int PaletteEditorTypeEditorPaneViewController::paneWidth() {
  return static_cast<int>(std::ceil(
      PaletteCollectionViewLayout::width(4, PaletteCollectionViewLayout::SectionInsetKind::regular, 0, false)));
}

TypeEditorViewController& PaletteEditorTypeEditorPaneViewController::typeEditorViewController() {
  if (!typeEditorViewController_)
    typeEditorViewController_ = std::make_unique<TypeEditorViewController>(presenter_->typeEditorPresenter(), renderer_,
                                                                           undoContinuationProvider_);
  return *typeEditorViewController_;
}

PaletteEditorEmptySelectionView& PaletteEditorTypeEditorPaneViewController::emptySelectionView() {
  contentView();
  return *emptySelectionView_;
}

PaletteEditorTypeEditorPaneView& PaletteEditorTypeEditorPaneViewController::contentView() {
  if (contentView_) return *contentView_;
  auto* content = new PaletteEditorTypeEditorPaneView;
  content->setObjectName("paletteEditorTypeEditorPaneContent");
  content->setFixedWidth(paneWidth());
  auto* empty = new PaletteEditorEmptySelectionView;
  QWidget& editor = typeEditorViewController().view();
  panewerk::embedSubview(*content, *empty, 0);
  panewerk::embedSubview(*content, editor, 0);
  contentView_ = content;
  emptySelectionView_ = empty;

  QPointer<QWidget> emptyTarget(empty);
  observations_ += presenter_->showsEmptySelectionViewProperty().producer().start([emptyTarget](const bool& shows) {
    if (emptyTarget) emptyTarget->setVisible(shows);
  });
  QPointer<QWidget> editorTarget(&editor);
  observations_ += presenter_->showsTypeEditorProperty().producer().start([editorTarget](const bool& shows) {
    if (editorTarget) editorTarget->setVisible(shows);
  });
  observations_ += presenter_->typeEditorPresenter().formPresenterProperty().producer().start(
      [this, content](const plexa_core::TypeEditorFormPresenter&) {
        QTimer::singleShot(0, content, [this] {
          if (keyViewsDidChangeCallback) keyViewsDidChangeCallback();
        });
      });
  observations_ += presenter_->wantsFocusSignal().observe([this](std::monostate) { focusTypeEditor(); });
  std::weak_ptr<plexa_core::PaletteEditorTypeEditorPanePresenter> weakPresenter = presenter_;
  content->didPressEscapeCallback = [weakPresenter] {
    if (auto presenter = weakPresenter.lock()) presenter->deselect();
  };
  return *content;
}

PaletteEditorPaneView& PaletteEditorTypeEditorPaneViewController::view() {
  if (!view_) {
    view_ = new PaletteEditorPaneView(&contentView(), uiStyle_);
    view_->setObjectName("paletteEditorTypeEditorPane");
  }
  return *view_;
}

void PaletteEditorTypeEditorPaneViewController::focusTypeEditor() {
  // Only a pane inside a shown window takes the focus.
  if (!contentView_ || contentView_->window() == contentView_.data() || !contentView_->window()->isVisible()) return;
  BaseTypeEditorFormViewController* form = typeEditorViewController().formViewController().innerViewController();
  QWidget* responder = form ? form->initialFirstResponder() : nullptr;
  if (responder) responder->setFocus(Qt::OtherFocusReason);
}

}  // namespace plexa_app
