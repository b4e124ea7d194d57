#include "streamwerk/controls/TextFieldSignals.h"

#include <QEvent>
#include <QLineEdit>
#include <QPointer>

#include "adapters/AttachedObject.h"

namespace streamwerk {

namespace {

// Follows one field's editing: a hidden child of the field, connected to it once for every
// signal made for it.
class LineEditRelay final : public QObject {
 public:
  static LineEditRelay& of(QLineEdit& field) {
    return detail::attachedObject<LineEditRelay>(field, [&] { return new LineEditRelay(field); });
  }

  reactive::Pipe<QString> began = reactive::Signal<QString>::pipe();
  reactive::Pipe<QString> changed = reactive::Signal<QString>::pipe();
  reactive::Pipe<QString> ended = reactive::Signal<QString>::pipe();

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == parent() && event->type() == QEvent::FocusIn) editing_ = false;
    return false;
  }

 private:
  explicit LineEditRelay(QLineEdit& field) : QObject(&field) {
    setObjectName(QStringLiteral("streamwerk.lineEditRelay"));
    field.installEventFilter(this);
    QObject::connect(&field, &QLineEdit::textEdited, this, [this, &field] {
      // Copies: an observer may destroy the field, and with it this relay and its pipes.
      const reactive::Observer<QString> beganInput = began.input;
      const reactive::Observer<QString> changedInput = changed.input;
      const QPointer<QLineEdit> alive(&field);
      if (!editing_) {
        editing_ = true;
        beganInput.send(field.text());
        if (!alive) return;
      }
      changedInput.send(field.text());
    });
    QObject::connect(&field, &QLineEdit::editingFinished, this, [this, &field] {
      editing_ = false;
      const reactive::Observer<QString> input = ended.input;
      input.send(field.text());
    });
  }

  bool editing_ = false;
};

}  // namespace

reactive::Signal<QString> didBeginEditing(QLineEdit& field) { return LineEditRelay::of(field).began.output; }
reactive::Signal<QString> didChange(QLineEdit& field) { return LineEditRelay::of(field).changed.output; }
reactive::Signal<QString> didEndEditing(QLineEdit& field) { return LineEditRelay::of(field).ended.output; }

}  // namespace streamwerk
