#include "streamwerk/controls/ControlBindings.h"

#include <QAbstractButton>
#include <QAction>
#include <QProgressBar>

#include "adapters/UIBindingTarget.h"

namespace streamwerk {

reactive::BindingTarget<QString> title(QAbstractButton& button) {
  return detail::uiBindingTarget<QString>(button, [](QAbstractButton& target, const QString& text) { target.setText(text); });
}

reactive::BindingTarget<bool> isEnabled(QAction& item) {
  return detail::uiBindingTarget<bool>(item, [](QAction& target, bool enabled) { target.setEnabled(enabled); });
}

reactive::BindingTarget<bool> isAnimating(QProgressBar& bar) {
  return detail::uiBindingTarget<bool>(bar, [](QProgressBar& target, bool animating) {
    if (animating) {
      target.setRange(0, 0);
    } else {
      target.setRange(0, 1);
      target.setValue(0);
    }
  });
}

}  // namespace streamwerk
