#pragma once

#include <QIcon>
#include <QString>

#include <functional>
#include <memory>

class QAbstractButton;
class QCheckBox;
class QPushButton;

namespace panewerk {

// What a button runs when clicked, with the button.
using ButtonActionClosure = std::function<void(QAbstractButton&)>;

// Installs the closure as the button's one click action, replacing any earlier closure; an
// empty closure clears it. The closure lives as long as the button (or until replaced) and
// keeps what it captured alive that long.
void setActionClosure(QAbstractButton& button, ButtonActionClosure closure);
// The installed closure; empty when there is none.
ButtonActionClosure actionClosure(const QAbstractButton& button);

std::unique_ptr<QPushButton> makeButton(const QString& title, ButtonActionClosure action);
std::unique_ptr<QPushButton> makeButton(const QIcon& image, ButtonActionClosure action);
std::unique_ptr<QPushButton> makeButton(const QString& title, const QIcon& image, ButtonActionClosure action);
std::unique_ptr<QCheckBox> makeCheckbox(const QString& title, ButtonActionClosure action);

}  // namespace panewerk
