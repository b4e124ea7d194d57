#include "plexa_app/type_editor/TypeEditorPreviewView.h"

#include "panewerk/views/EmbeddingLayout.h"
#include "streamwerk/adapters/Lifetimes.h"
#include "vellox_qt/rendering/ComponentView.h"

#include <QResizeEvent>

#include <utility>

namespace plexa_app {

// --- Background

TypeEditorPreviewBackgroundView::TypeEditorPreviewBackgroundView(
    std::shared_ptr<plexa_core::TypeEditorPreviewBackgroundViewPresenter> presenter,
    std::shared_ptr<vellox_qt::QtRenderer> renderer, QWidget* parent)
    : QWidget(parent),
      presenter_(std::move(presenter)),
      componentView_(new vellox_qt::ComponentView(std::move(renderer))) {
  componentView_->setSizeMask(vellox_qt::ComponentView::SizeMask::height());
  auto* layout = new panewerk::EmbeddingLayout(this);
  layout->embedFilling(componentView_, QMarginsF());
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  binding_ = reactive::ScopedDisposable(
      presenter_->componentProperty()
          .producer()
          .takeDuring(streamwerk::lifetimeOf(*componentView_))
          .start([view = componentView_](const plexa_core::TypeEditorPreviewBackgroundComponent& component) {
            view->setComponent(vellox::RelativeComponent(component));
          }));
}

TypeEditorPreviewBackgroundView::~TypeEditorPreviewBackgroundView() = default;

void TypeEditorPreviewBackgroundView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const auto width = static_cast<float>(event->size().width());
  // A move, or a resize in height only, builds nothing.
  if (reportedWidth_ == width) return;
  reportedWidth_ = width;
  presenter_->updateComponent(width);
}

// --- Content

TypeEditorPreviewContentView::TypeEditorPreviewContentView(
    std::shared_ptr<plexa_core::TypeEditorPreviewContentViewPresenter> presenter,
    std::shared_ptr<vellox_qt::QtRenderer> renderer, QWidget* parent)
    : QWidget(parent),
      presenter_(std::move(presenter)),
      componentView_(new vellox_qt::ComponentView(std::move(renderer))) {
  auto* layout = new panewerk::EmbeddingLayout(this);
  layout->embedFilling(componentView_, QMarginsF());
  binding_ = reactive::ScopedDisposable(
      presenter_->componentProperty()
          .producer()
          .takeDuring(streamwerk::lifetimeOf(*componentView_))
          .start([view = componentView_](const std::optional<vellox::RelativeComponent>& component) {
            view->setComponent(component);
          }));
}

TypeEditorPreviewContentView::~TypeEditorPreviewContentView() = default;

// --- Strip

TypeEditorPreviewView::TypeEditorPreviewView(plexa_core::TypeEditorPreviewPresenter& presenter,
                                             std::shared_ptr<vellox_qt::QtRenderer> renderer, QWidget* parent)
    : QWidget(parent),
      backgroundView_(new TypeEditorPreviewBackgroundView(presenter.backgroundViewPresenter(), renderer)),
      contentView_(new TypeEditorPreviewContentView(presenter.contentViewPresenter(), renderer)) {
  auto* layout = new panewerk::EmbeddingLayout(this);
  layout->embedFilling(backgroundView_, QMarginsF());
  // Taken in after the background, so drawn above it.
  layout->embedCentered(contentView_);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// --- Controller

TypeEditorPreviewViewController::TypeEditorPreviewViewController(
    std::shared_ptr<plexa_core::TypeEditorPreviewPresenter> presenter, std::shared_ptr<vellox_qt::QtRenderer> renderer)
    : presenter_(std::move(presenter)), renderer_(std::move(renderer)) {}

TypeEditorPreviewViewController::~TypeEditorPreviewViewController() { delete previewView_.data(); }

TypeEditorPreviewView& TypeEditorPreviewViewController::previewView() {
  if (!previewView_) previewView_ = new TypeEditorPreviewView(*presenter_, renderer_);
  return *previewView_;
}

}  // namespace plexa_app
