#include "panewerk/factories/Buttons.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QPushButton>

namespace panewerk {

namespace {

// A child of the button that holds its closure; deleting it (when replaced, or with the
// button) also ends its one connection to the button's click.
class ButtonActionClosureHolder final : public QObject {
 public:
  ButtonActionClosureHolder(QAbstractButton& button, ButtonActionClosure closure)
      : QObject(&button), closure_(std::move(closure)) {
    QObject::connect(&button, &QAbstractButton::clicked, this, [this, &button] {
      // A copy: the closure may replace itself while it runs.
      const ButtonActionClosure closure = closure_;
      closure(button);
    });
  }

  const ButtonActionClosure& closure() const { return closure_; }

 private:
  ButtonActionClosure closure_;
};

ButtonActionClosureHolder* closureHolderOf(const QAbstractButton& button) {
  for (QObject* child : button.children())
    if (auto* holder = dynamic_cast<ButtonActionClosureHolder*>(child)) return holder;
  return nullptr;
}

}  // namespace

void setActionClosure(QAbstractButton& button, ButtonActionClosure closure) {
  // Deleted at once: the click that may be running holds its own copy of the old closure.
  delete closureHolderOf(button);
  if (closure) new ButtonActionClosureHolder(button, std::move(closure));
}

ButtonActionClosure actionClosure(const QAbstractButton& button) {
  if (const ButtonActionClosureHolder* holder = closureHolderOf(button)) return holder->closure();
  return {};
}

std::unique_ptr<QPushButton> makeButton(const QString& title, ButtonActionClosure action) {
  auto button = std::make_unique<QPushButton>(title);
  setActionClosure(*button, std::move(action));
  return button;
}

std::unique_ptr<QPushButton> makeButton(const QIcon& image, ButtonActionClosure action) {
  auto button = std::make_unique<QPushButton>();
  button->setIcon(image);
  setActionClosure(*button, std::move(action));
  return button;
}

std::unique_ptr<QPushButton> makeButton(const QString& title, const QIcon& image, ButtonActionClosure action) {
  auto button = std::make_unique<QPushButton>(image, title);
  setActionClosure(*button, std::move(action));
  return button;
}

std::unique_ptr<QCheckBox> makeCheckbox(const QString& title, ButtonActionClosure action) {
  auto button = std::make_unique<QCheckBox>(title);
  setActionClosure(*button, std::move(action));
  return button;
}

}  // namespace panewerk
