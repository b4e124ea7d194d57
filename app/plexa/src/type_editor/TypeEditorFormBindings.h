#pragma once

// Bindings that both forms of the type editor make alike. Private to the type editor.

// The core before Qt: Qt's keyword macros would break its declarations.
#include "reactive/Disposable.h"
#include "reactive/Property.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QComboBox>
#include <QPointer>
#include <QString>

#include "plexa_app/type_editor/TypeEditorFormControls.h"
#include "streamwerk/adapters/Lifetimes.h"
#include "streamwerk/controls/TextFieldSignals.h"

class QGridLayout;
class QLabel;

namespace panewerk {
class SegmentedControl;
enum class SegmentTrackingMode;
}  // namespace panewerk

namespace plexa_app::type_editor_detail {

// A form's grid of four columns in the view, with the title row (its label, and the field across
// the other three columns) as row 0.
QGridLayout* makeFormGrid(QWidget& view, qreal padding, qreal rowSpacing, qreal columnSpacing,
                          const QString& titleFieldLabel, QWidget& titleField);
// A section header across the grid's row, `topPadding` below the row above.
void addFormSectionHeader(QGridLayout& grid, int row, const QString& title, qreal topPadding);
// A label in column 0 and the control across the other three columns.
void addFormRow(QGridLayout& grid, int row, const QString& fieldLabel, QWidget& control);
// Deletes the controls that were never laid out in a view (and so belong to none).
void deleteUnplacedControls(std::initializer_list<QWidget*> controls);

// A right-aligned field label of a form.
QLabel* makeFieldLabel(const QString& text);
// A segmented control of a form: its segments share its width and show the named images, with
// their tool tips.
panewerk::SegmentedControl* makeFormSegmentedControl(
    panewerk::SegmentTrackingMode mode, const std::vector<std::pair<const char*, QString>>& imagesAndToolTips);

// Applies each value of the producer to the widget while the widget lives.
template <class T, class Widget, class Apply>
reactive::Disposable bindToWidget(Widget& widget, const reactive::SignalProducer<T>& producer, Apply apply) {
  return producer.takeDuring(streamwerk::lifetimeOf(widget))
      .start([target = QPointer<Widget>(&widget), apply = std::move(apply)](const T& value) {
        if (Widget* alive = target.data()) apply(*alive, value);
      });
}

// The pop-up's selection follows the index; the user's choices (and only those) go to `choose`.
template <class Choose>
void bindPopUpSelection(QComboBox& popUp, const reactive::Property<std::int64_t>& index, Choose choose,
                        reactive::CompositeDisposable bindings) {
  bindings += bindToWidget(popUp, index.producer(), [](QComboBox& target, std::int64_t value) {
    target.setCurrentIndex(static_cast<int>(value));
  });
  const QMetaObject::Connection connection =
      QObject::connect(&popUp, &QComboBox::activated, &popUp, [choose = std::move(choose)](int chosen) {
        choose(static_cast<std::int64_t>(chosen));
      });
  bindings += reactive::Disposable([connection] { QObject::disconnect(connection); });
}

// The title field shows the committed title, selecting all of it when it changes while the field
// has the focus (an undo, a commit); each edit is a draft, the end of editing commits it and
// Escape drops it. The form is held weakly by the field's hook.
template <class Form>
void bindTitleField(TypeEditorFormTextField& field, const std::shared_ptr<Form>& form,
                    reactive::CompositeDisposable bindings) {
  bindings += bindToWidget(field, form->titleStringProperty().producer(),
                           [isFirst = std::make_shared<bool>(true)](TypeEditorFormTextField& target,
                                                                    const std::string& title) {
                             const QString text = QString::fromStdString(title);
                             if (target.text() != text) target.setText(text);
                             if (!std::exchange(*isFirst, false) && target.hasFocus()) target.selectAll();
                           });
  bindings += streamwerk::didChange(field).observe(
      [form](const QString& text) { form->updateTitleString(text.toStdString()); });
  bindings += streamwerk::didEndEditing(field).observe([form](const QString&) { form->commitDraft(); });
  field.setWillHandleCommand([weak = std::weak_ptr<Form>(form)](TypeEditorTextFieldCommand command) {
    if (command != TypeEditorTextFieldCommand::cancelOperation) return;
    if (std::shared_ptr<Form> alive = weak.lock()) alive->discardDraft();
  });
}

// One toggle of a format control: the presenter's flag and its setter.
struct FormatSegmentBinding {
  const reactive::Property<bool>* flag;
  std::function<void(bool)> set;
};

// Segment i shows flag i. Every click on any segment sends each segment's state to its setter, in
// segment order; a presenter rule that clears another option shows through the flags.
void bindFormatSegments(panewerk::SegmentedControl& control, const std::vector<FormatSegmentBinding>& segments,
                        reactive::CompositeDisposable bindings);

// The field as no binding left it: empty, enabled, without a hook.
inline void resetTitleField(TypeEditorFormTextField& field) {
  field.setText(QString());
  field.setEnabled(true);
  field.setWillHandleCommand(nullptr);
}

inline void resetPopUp(TypeEditorFormPopUpButton& popUp) {
  popUp.removeAllMenuItems();
  popUp.setEnabled(true);
}

}  // namespace plexa_app::type_editor_detail
