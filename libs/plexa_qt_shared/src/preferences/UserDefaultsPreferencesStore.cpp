#include "plexa_qt_shared/preferences/UserDefaultsPreferencesStore.h"

#include <QtCore/QSettings>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

#include <utility>

#include "records/values/PropertyListXml.h"

namespace plexa_qt_shared {

namespace {

QString preferencesSettingsKey(const std::string& key) { return QString::fromStdString(key); }

}  // namespace

UserDefaultsPreferencesStore::UserDefaultsPreferencesStore(std::shared_ptr<QSettings> userDefaults)
    : userDefaults_(std::move(userDefaults)) {}

UserDefaultsPreferencesStore::~UserDefaultsPreferencesStore() = default;

std::optional<plexa_core::PreferencesStoredObject> UserDefaultsPreferencesStore::object(const std::string& key) const {
  QVariant stored = userDefaults_->value(preferencesSettingsKey(key));
  if (!stored.isValid()) return std::nullopt;
  // A hand-written value with an unquoted comma reads as a list of texts.
  QString text = stored.typeId() == QMetaType::QStringList ? stored.toStringList().join(QStringLiteral(", "))
                                                            : stored.toString();
  std::string utf8 = text.toStdString();
  auto value = records::decodePropertyListXml(utf8);
  if (!value) return plexa_core::PreferencesStoredObject(
        std::unexpected(plexa_core::PreferencesUnreadableObject{std::move(utf8), value.error().message}));
  return plexa_core::PreferencesStoredObject(std::move(*value));
}

void UserDefaultsPreferencesStore::setObject(records::PropertyListValue object, const std::string& key) {
  auto text = records::encodePropertyListXml(object);
  if (!text) {
    logger().log(logging::LogLevel::warning, "Ignoring preference value that has no property-list form.",
                     logging::Metadata{{"key", key}, {"value", object.debugDescription()}, {"error", text.error().message}});
    return;
  }
  userDefaults_->setValue(preferencesSettingsKey(key), QString::fromStdString(*text));
}

void UserDefaultsPreferencesStore::removeObject(const std::string& key) {
  userDefaults_->remove(preferencesSettingsKey(key));
}

}  // namespace plexa_qt_shared
