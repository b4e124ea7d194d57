#include "plexa_app/type_editor/TypeEditorViewController.h"

#include "plexa_app/type_editor/ElementTypeEditorFormViewController.h"
#include "plexa_app/type_editor/RelationshipTypeEditorFormViewController.h"
#include "plexa_app/type_editor/TypeEditorPreviewView.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QVBoxLayout>

#include "panewerk/views/EmbeddingLayout.h"
#include "panewerk/views/ViewHelpers.h"

namespace plexa_app {

// --- Base form

BaseTypeEditorFormViewController::BaseTypeEditorFormViewController() = default;

BaseTypeEditorFormViewController::~BaseTypeEditorFormViewController() {
  // A subclass has ended its bindings in its own destructor already.
  if (view_) {
    view_->willBeDestroyed = nullptr;
    delete view_.data();
  }
}

QWidget& BaseTypeEditorFormViewController::view() {
  if (!view_) {
    auto* view = new TypeEditorControllerView;
    view_ = view;
    loadView(*view);
    view->willBeDestroyed = [this] { viewWillBeDestroyed(); };
    viewDidLoad();
  }
  return *view_;
}

void BaseTypeEditorFormViewController::resignFirstResponderInView() {
  if (!view_) return;
  QWidget* focus = view_->window()->focusWidget();
  if (focus != nullptr && view_->isAncestorOf(focus)) focus->clearFocus();
}

// --- Form switching

TypeEditorFormViewController::TypeEditorFormViewController(
    reactive::Property<plexa_core::TypeEditorFormPresenter> presenterProperty,
    std::optional<panewerk::UndoContinuationProvider> undoContinuationProvider)
    : presenterProperty_(std::move(presenterProperty)), undoContinuationProvider_(std::move(undoContinuationProvider)) {}

TypeEditorFormViewController::~TypeEditorFormViewController() {
  subscription_ = reactive::ScopedDisposable();
  // The forms delete their views, which may sit in this one.
  elementForm_.reset();
  relationshipForm_.reset();
  delete view_.data();
}

QWidget& TypeEditorFormViewController::view() {
  if (!view_) {
    view_ = new TypeEditorControllerView;
    new panewerk::EmbeddingLayout(view_);
    subscription_ = reactive::ScopedDisposable(presenterProperty_.producer().start(
        [this](const plexa_core::TypeEditorFormPresenter& presenter) { presenterDidChange(presenter); }));
  }
  return *view_;
}

void TypeEditorFormViewController::presenterDidChange(const plexa_core::TypeEditorFormPresenter& presenter) {
  if (!elementForm_) elementForm_ = std::make_unique<ElementTypeEditorFormViewController>(undoContinuationProvider_);
  if (!relationshipForm_)
    relationshipForm_ = std::make_unique<RelationshipTypeEditorFormViewController>(undoContinuationProvider_);
  using ElementForm = plexa_core::ElementTypeEditorFormPresenter;
  using RelationshipForm = plexa_core::RelationshipTypeEditorFormPresenter;
  if (const auto* element = presenter.getIf<plexa_core::TypeEditorFormPresenter::ElementType>()) {
    elementForm_->setPresenter(element->form);
    relationshipForm_->setPresenter(RelationshipForm::inactive());
    setInnerViewController(elementForm_.get());
  } else if (const auto* relationship = presenter.getIf<plexa_core::TypeEditorFormPresenter::RelationshipType>()) {
    elementForm_->setPresenter(ElementForm::inactive());
    relationshipForm_->setPresenter(relationship->form);
    setInnerViewController(relationshipForm_.get());
  } else {
    elementForm_->setPresenter(ElementForm::inactive());
    relationshipForm_->setPresenter(RelationshipForm::inactive());
    setInnerViewController(nullptr);
  }
}

void TypeEditorFormViewController::setInnerViewController(BaseTypeEditorFormViewController* form) {
  BaseTypeEditorFormViewController* old = std::exchange(innerViewController_, form);
  if (old == form) return;
  if (old != nullptr && old->isViewLoaded()) {
    old->view().hide();
    old->view().setParent(nullptr);
  }
  if (form != nullptr && view_) {
    static_cast<panewerk::EmbeddingLayout*>(view_->layout())->embedFilling(&form->view(), QMarginsF());
    form->view().show();
  }
}

// --- Editor

namespace {

// Keeps the separator over the preview's lower edge, wherever the layout puts the preview.
class SeparatorPlacement final : public QObject {
 public:
  SeparatorPlacement(QWidget& preview, QFrame& separator) : QObject(&separator), preview_(preview), separator_(separator) {
    preview.installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &preview_ && (event->type() == QEvent::Resize || event->type() == QEvent::Move)) place();
    return false;
  }

  void place() {
    const QRect frame = preview_.geometry();
    const int height = separator_.sizeHint().height();
    separator_.setGeometry(frame.left(), frame.bottom() + 1 - height, frame.width(), height);
    separator_.raise();
  }

 private:
  QWidget& preview_;
  QFrame& separator_;
};

}  // namespace

TypeEditorViewController::TypeEditorViewController(
    plexa_core::TypeEditorPresenter& presenter, std::shared_ptr<vellox_qt::QtRenderer> renderer,
    std::optional<panewerk::UndoContinuationProvider> undoContinuationProvider)
    : formViewController_(std::make_unique<TypeEditorFormViewController>(presenter.formPresenterProperty(),
                                                                         std::move(undoContinuationProvider))) {
  if (presenter.previewPresenter())
    previewViewController_ =
        std::make_unique<TypeEditorPreviewViewController>(presenter.previewPresenter(), std::move(renderer));
}

TypeEditorViewController::~TypeEditorViewController() {
  // The children's views go with their controllers, before this view.
  formViewController_.reset();
  previewViewController_.reset();
  delete view_.data();
}

QWidget& TypeEditorViewController::view() {
  if (!view_) {
    auto* view = new QWidget;
    auto* column = new QVBoxLayout(view);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (previewViewController_) {
      QWidget& preview = previewViewController_->view();
      column->addWidget(&preview);
      separator_ = panewerk::makeSeparator().release();
      separator_->setParent(view);
      new SeparatorPlacement(preview, *separator_);
    }
    // The form keeps its natural height; extra height stays empty below it.
    column->addWidget(&formViewController_->view());
    column->addStretch(1);
    view_ = view;
  }
  return *view_;
}

}  // namespace plexa_app
