#pragma once

// The preview strip at the top of the type editor: a dotted background across the editor's
// width with the edited type drawn centred on it. The views only host the components that the
// preview presenters build. Main thread only.

// The core before Qt: Qt's keyword macros would break its declarations.
#include "plexa_core/presenters/type_editor/TypeEditorPreviewPresenter.h"
#include "reactive/Disposable.h"

#include <memory>
#include <optional>

#include <QPointer>
#include <QWidget>

namespace vellox_qt {
class ComponentView;
class QtRenderer;
}  // namespace vellox_qt

namespace plexa_app {

// The dotted background: as wide as it is laid out, as high as its component. Each new width is
// reported to the presenter; an equal width is not.
class TypeEditorPreviewBackgroundView final : public QWidget {
 public:
  TypeEditorPreviewBackgroundView(std::shared_ptr<plexa_core::TypeEditorPreviewBackgroundViewPresenter> presenter,
                                  std::shared_ptr<vellox_qt::QtRenderer> renderer, QWidget* parent = nullptr);
  ~TypeEditorPreviewBackgroundView() override;

  const std::shared_ptr<plexa_core::TypeEditorPreviewBackgroundViewPresenter>& presenter() const { return presenter_; }
  vellox_qt::ComponentView& componentView() const { return *componentView_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  std::shared_ptr<plexa_core::TypeEditorPreviewBackgroundViewPresenter> presenter_;
  vellox_qt::ComponentView* componentView_;
  std::optional<float> reportedWidth_;
  reactive::ScopedDisposable binding_;
};

// The edited type: as large as its component; nothing and no size without one.
class TypeEditorPreviewContentView final : public QWidget {
 public:
  TypeEditorPreviewContentView(std::shared_ptr<plexa_core::TypeEditorPreviewContentViewPresenter> presenter,
                               std::shared_ptr<vellox_qt::QtRenderer> renderer, QWidget* parent = nullptr);
  ~TypeEditorPreviewContentView() override;

  const std::shared_ptr<plexa_core::TypeEditorPreviewContentViewPresenter>& presenter() const { return presenter_; }
  vellox_qt::ComponentView& componentView() const { return *componentView_; }

 private:
  std::shared_ptr<plexa_core::TypeEditorPreviewContentViewPresenter> presenter_;
  vellox_qt::ComponentView* componentView_;
  reactive::ScopedDisposable binding_;
};

// The background filling the strip, the content centred over it.
class TypeEditorPreviewView final : public QWidget {
 public:
  TypeEditorPreviewView(plexa_core::TypeEditorPreviewPresenter& presenter,
                        std::shared_ptr<vellox_qt::QtRenderer> renderer, QWidget* parent = nullptr);

  TypeEditorPreviewBackgroundView& backgroundView() const { return *backgroundView_; }
  TypeEditorPreviewContentView& contentView() const { return *contentView_; }

 private:
  TypeEditorPreviewBackgroundView* backgroundView_;
  TypeEditorPreviewContentView* contentView_;
};

class TypeEditorPreviewViewController {
 public:
  TypeEditorPreviewViewController(std::shared_ptr<plexa_core::TypeEditorPreviewPresenter> presenter,
                                  std::shared_ptr<vellox_qt::QtRenderer> renderer);
  // Deletes its view, wherever it is embedded.
  ~TypeEditorPreviewViewController();
  TypeEditorPreviewViewController(const TypeEditorPreviewViewController&) = delete;
  TypeEditorPreviewViewController& operator=(const TypeEditorPreviewViewController&) = delete;

  const std::shared_ptr<plexa_core::TypeEditorPreviewPresenter>& presenter() const { return presenter_; }
  // Made on first use; the controller's view.
  TypeEditorPreviewView& previewView();
  QWidget& view() { return previewView(); }

 private:
  std::shared_ptr<plexa_core::TypeEditorPreviewPresenter> presenter_;
  std::shared_ptr<vellox_qt::QtRenderer> renderer_;
  QPointer<TypeEditorPreviewView> previewView_;
};

}  // namespace plexa_app
