#include "streamwerk/adapters/Lifetimes.h"

#include <QCoreApplication>
#include <QObject>
#include <QThread>

#include <optional>

#include "adapters/AttachedObject.h"

namespace streamwerk {

namespace {

// Holds the token of its parent's lifetime. A plain object announces `destroyed` before it
// deletes its children, a widget deletes its children first: the token ends at whichever of the
// two comes first.
class LifetimeHolder final : public QObject {
 public:
  explicit LifetimeHolder(QObject& object) : QObject(&object) {
    setObjectName(QStringLiteral("streamwerk.lifetime"));
    QObject::connect(&object, &QObject::destroyed, this, [this] { token_.reset(); });
  }

  reactive::Lifetime lifetime() const { return lifetime_; }

 private:
  std::optional<reactive::Lifetime::Token> token_{std::in_place};
  reactive::Lifetime lifetime_ = token_->lifetime();
};

}  // namespace

reactive::Lifetime lifetimeOf(QObject& object) {
  return detail::attachedObject<LifetimeHolder>(object, [&] { return new LifetimeHolder(object); }).lifetime();
}

bool isMainThread() {
  const QCoreApplication* application = QCoreApplication::instance();
  return application != nullptr && QThread::currentThread() == application->thread();
}

}  // namespace streamwerk
