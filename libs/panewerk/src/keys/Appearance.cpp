#include "panewerk/keys/Appearance.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QThread>

#include <optional>

#include "toolwerk/FatalError.h"

namespace panewerk {

namespace {

// Only the main thread draws with a temporary appearance, so one slot serves.
std::optional<QPalette>& temporaryDrawingAppearance() {
  static std::optional<QPalette> appearance;
  return appearance;
}

bool isOnMainThread() {
  const QCoreApplication* application = QCoreApplication::instance();
  return application != nullptr && QThread::currentThread() == application->thread();
}

}  // namespace

bool isDarkAppearance(const QPalette& appearance) {
  return appearance.color(QPalette::Active, QPalette::Window).lightnessF() < 0.5;
}

QPalette lightAppearance() { return QPalette(QColor(236, 236, 236)); }

QPalette darkAppearance() { return QPalette(QColor(50, 50, 50)); }

QPalette currentDrawingAppearance() {
  if (const std::optional<QPalette>& temporary = temporaryDrawingAppearance()) return *temporary;
  return QGuiApplication::palette();
}

namespace detail {

TemporaryAppearanceScope::TemporaryAppearanceScope(const QPalette& appearance) {
  toolwerk::precondition(isOnMainThread(), "A temporary appearance can only be used on the main thread.");
  std::optional<QPalette>& current = temporaryDrawingAppearance();
  hadAppearance_ = current.has_value();
  if (hadAppearance_) previous_ = *current;
  current = appearance;
}

TemporaryAppearanceScope::~TemporaryAppearanceScope() {
  std::optional<QPalette>& current = temporaryDrawingAppearance();
  if (hadAppearance_)
    current = previous_;
  else
    current.reset();
}

}  // namespace detail

}  // namespace panewerk
