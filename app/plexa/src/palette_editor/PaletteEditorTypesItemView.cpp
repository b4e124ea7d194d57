#include "plexa_app/palette_editor/PaletteEditorTypesItemView.h"

#include "plexa_app/palette/TypeCellCardContentRendering.h"
#include "plexa_qt_shared/resources/StringTable.h"
#include "streamwerk/adapters/QtMainQueueScheduler.h"

#include <QPointer>

#include <utility>

namespace plexa_app {

PaletteEditorTypesItemView::PaletteEditorTypesItemView(QWidget* parent)
    : TypeCellReusableWrapperView(
          [](UIStyle uiStyle, bool showsTitle) {
            return new TypeCellView(uiStyle, showsTitle,
                                    QString::fromStdString(plexa_qt_shared::localizedString(
                                        "paletteEditor.typesPane.item.placeholder", "Untitled")));
          },
          parent) {
  // The grid takes every press on its cards: it selects, drags and shows menus. The cell would
  // otherwise keep the presses on its card and title for itself.
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

PaletteEditorTypesItemView::~PaletteEditorTypesItemView() = default;

void PaletteEditorTypesItemView::configure(UIStyle uiStyle,
                                           std::shared_ptr<plexa_core::PaletteEditorTypesItemPresenter> presenter,
                                           reactive::Property<bool> isFirstResponderProperty,
                                           reactive::Property<bool> isKeyWindowProperty,
                                           std::shared_ptr<vellox_qt::QtRenderer> renderer) {
  reactive::CompositeDisposable bindings;
  TypeCellView* cell = cellViewFor(uiStyle, true);
  QPointer<TypeCellView> target(cell);
  QPointer<PaletteEditorTypesItemView> self(this);

  bindings += presenter->showsSelectionOutlineProperty().producer().start([self](const bool& selected) {
    if (!self) return;
    // A selected card lies above its neighbours, so that none covers its ring.
    self->isRaised_ = selected;
    if (selected)
      self->raise();
    else
      self->lower();
  });
  bindings += presenter->titleProperty().producer().start([target](const std::optional<std::string>& title) {
    if (target) target->setTitleString(title ? std::optional(QString::fromStdString(*title)) : std::nullopt);
  });
  bindings += presenter->showsIndicatorProperty().producer().start([target](const bool& shows) {
    if (target) target->setShowsIndicator(shows);
  });

  TypeCellCardView::ContentRenderClosure render = makeTypeCellCardContentRenderClosure(
      [presenter](const vellox::Size& size) { return presenter->makeCardContentComponent(size); }, renderer);
  // Handing the card its closure again marks its content for drawing at the next paint.
  bindings += presenter->wantsRedrawCardContentSignal().observe([target, render](std::monostate) {
    if (target) target->setCardContentRenderClosure(render);
  });
  cell->setCardContentRenderClosure(render);

  const std::shared_ptr<reactive::Scheduler> scheduler = streamwerk::uiScheduler();
  bindings += presenter->showsSelectionOutlineProperty().producer().start([target, scheduler](const bool& selected) {
    scheduler->schedule([target, selected] {
      if (target) target->setHighlightState(selected ? TypeCellHighlightState::selected : TypeCellHighlightState::none);
    });
  });
  bindings += reactive::combineLatest(isFirstResponderProperty.producer(), isKeyWindowProperty.producer())
                  .start([target, scheduler](const std::pair<bool, bool>& focus) {
                    const bool active = focus.first && focus.second;
                    scheduler->schedule([target, active] {
                      if (target)
                        target->setFocusState(active ? TypeCellFocusState::active : TypeCellFocusState::inactive);
                    });
                  });
  presenter_ = std::move(presenter);
  bindingsDisposable_.emplace(bindings);
}

void PaletteEditorTypesItemView::prepareForReuse() {
  TypeCellReusableWrapperView::prepareForReuse();
  presenter_.reset();
  bindingsDisposable_.reset();
}

}  // namespace plexa_app
