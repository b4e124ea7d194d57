#pragma once

// The type editor: an optional live preview of the edited type, a separator line over the
// preview's lower edge and the form of the type below it. The form follows the presenter's
// current form presenter: the element form, the relationship form or none. Both forms are made
// once and kept, with their controls and menu items, for every type the editor shows. Main
// thread only.

// The core before Qt: Qt's keyword macros would break its declarations.
#include "plexa_core/presenters/type_editor/TypeEditorFormPresenter.h"
#include "plexa_core/presenters/type_editor/TypeEditorPresenter.h"
#include "reactive/Disposable.h"
#include "reactive/Property.h"

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include <QPointer>
#include <QWidget>

#include "panewerk/undo/UndoContinuation.h"

class QFrame;

namespace vellox_qt {
class QtRenderer;
}

namespace plexa_app {

class ElementTypeEditorFormViewController;
class RelationshipTypeEditorFormViewController;
class TypeEditorPreviewViewController;

// A controller's view, which tells its controller just before it goes (while its children still
// live), so that bindings to the controls end before the controls do.
class TypeEditorControllerView final : public QWidget {
 public:
  using QWidget::QWidget;
  ~TypeEditorControllerView() override {
    if (willBeDestroyed) std::exchange(willBeDestroyed, nullptr)();
  }

  std::function<void()> willBeDestroyed;
};

// What both forms share: a view made on first use, and the responder a host focuses.
class BaseTypeEditorFormViewController {
 public:
  BaseTypeEditorFormViewController();
  // Deletes the view, wherever it is embedded.
  virtual ~BaseTypeEditorFormViewController();
  BaseTypeEditorFormViewController(const BaseTypeEditorFormViewController&) = delete;
  BaseTypeEditorFormViewController& operator=(const BaseTypeEditorFormViewController&) = delete;

  QWidget& view();
  bool isViewLoaded() const { return !view_.isNull(); }
  // What a host focuses to start editing; none in the base.
  virtual QWidget* initialFirstResponder() { return nullptr; }

 protected:
  // Lays the controls out in the new view, then binds the stored presenter.
  virtual void loadView(QWidget& view) = 0;
  virtual void viewDidLoad() = 0;
  // The view is going: bindings end.
  virtual void viewWillBeDestroyed() = 0;
  // Takes the focus away from a widget inside the view, which ends (and so commits) an edit in
  // the title field.
  void resignFirstResponderInView();

 private:
  QPointer<TypeEditorControllerView> view_;
};

// The presenter cycle that both forms share. Assigning a presenter unbinds the one before (first
// taking the focus out of the form, which commits a title being edited, then ending the bindings
// and resetting the controls) and binds the new one once the view exists, also when it is the
// same presenter again. An inactive presenter disables the controls.
template <class ActiveForm>
class TypeEditorKindFormViewController : public BaseTypeEditorFormViewController {
 public:
  using FormPresenter = plexa_core::TypeEditorKindFormPresenter<ActiveForm>;

  const FormPresenter& presenter() const { return presenter_; }
  void setPresenter(FormPresenter presenter) {
    if (isViewLoaded()) unbindFromPresenter();
    presenter_ = std::move(presenter);
    if (isViewLoaded()) bindToPresenter();
  }

 protected:
  // Every binding and observation goes into `bindings`.
  virtual void bindActive(const std::shared_ptr<ActiveForm>& form, reactive::CompositeDisposable bindings) = 0;
  virtual void showInactive() = 0;
  // The controls as no binding left them: empty and enabled.
  virtual void resetControls() = 0;

  void viewDidLoad() override { bindToPresenter(); }
  void viewWillBeDestroyed() override { endBindings(); }
  void endBindings() {
    if (bindingsDisposable_) std::exchange(bindingsDisposable_, std::nullopt)->dispose();
  }

 private:
  void bindToPresenter() {
    if (!presenter_.isActive()) {
      showInactive();
      return;
    }
    reactive::CompositeDisposable bindings;
    bindingsDisposable_ = bindings;
    bindActive(presenter_.activeForm(), bindings);
  }
  void unbindFromPresenter() {
    resignFirstResponderInView();
    endBindings();
    resetControls();
  }

  FormPresenter presenter_ = FormPresenter::inactive();
  std::optional<reactive::CompositeDisposable> bindingsDisposable_;
};

// Shows the form of the current form presenter; the other form stays with an inactive presenter.
class TypeEditorFormViewController {
 public:
  TypeEditorFormViewController(reactive::Property<plexa_core::TypeEditorFormPresenter> presenterProperty,
                               std::optional<panewerk::UndoContinuationProvider> undoContinuationProvider);
  ~TypeEditorFormViewController();
  TypeEditorFormViewController(const TypeEditorFormViewController&) = delete;
  TypeEditorFormViewController& operator=(const TypeEditorFormViewController&) = delete;

  // Made on first use; from then on it follows the presenter property.
  QWidget& view();
  // The form shown; none before the view loaded and for an empty form presenter.
  BaseTypeEditorFormViewController* innerViewController() const { return innerViewController_; }
  // Both made with the first form presenter.
  ElementTypeEditorFormViewController* elementTypeEditorFormViewController() const { return elementForm_.get(); }
  RelationshipTypeEditorFormViewController* relationshipTypeEditorFormViewController() const {
    return relationshipForm_.get();
  }

 private:
  void presenterDidChange(const plexa_core::TypeEditorFormPresenter& presenter);
  void setInnerViewController(BaseTypeEditorFormViewController* form);

  reactive::Property<plexa_core::TypeEditorFormPresenter> presenterProperty_;
  std::optional<panewerk::UndoContinuationProvider> undoContinuationProvider_;
  std::unique_ptr<ElementTypeEditorFormViewController> elementForm_;
  std::unique_ptr<RelationshipTypeEditorFormViewController> relationshipForm_;
  BaseTypeEditorFormViewController* innerViewController_ = nullptr;
  QPointer<TypeEditorControllerView> view_;
  reactive::ScopedDisposable subscription_;
};

class TypeEditorViewController {
 public:
  // The presenter's form property and preview presenter are kept; the presenter itself may go.
  TypeEditorViewController(plexa_core::TypeEditorPresenter& presenter, std::shared_ptr<vellox_qt::QtRenderer> renderer,
                           std::optional<panewerk::UndoContinuationProvider> undoContinuationProvider);
  ~TypeEditorViewController();
  TypeEditorViewController(const TypeEditorViewController&) = delete;
  TypeEditorViewController& operator=(const TypeEditorViewController&) = delete;

  TypeEditorFormViewController& formViewController() { return *formViewController_; }
  // Made exactly when the presenter has a preview presenter.
  TypeEditorPreviewViewController* previewViewController() const { return previewViewController_.get(); }
  // Made on first use.
  QWidget& view();
  // The line over the preview's lower edge; none without a preview.
  QFrame* separator() const { return separator_; }

 private:
  std::unique_ptr<TypeEditorFormViewController> formViewController_;
  std::unique_ptr<TypeEditorPreviewViewController> previewViewController_;
  QPointer<QWidget> view_;
  QFrame* separator_ = nullptr;
};

}  // namespace plexa_app
