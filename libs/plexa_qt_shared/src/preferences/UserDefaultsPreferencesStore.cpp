#include "plexa_qt_shared/preferences/UserDefaultsPreferencesStore.h"

#include <QtCore/QByteArray>
#include <QtCore/QLocale>
#include <QtCore/QRegularExpression>
#include <QtCore/QSettings>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "records/values/PropertyListXml.h"

namespace plexa_qt_shared {

namespace {

using records::PropertyListNumber;
using records::PropertyListValue;

// Qt's name of an array's length inside its group.
const QString arraySizeKey = QStringLiteral("size");

bool isValidUtf8WithoutNul(const std::string& text) {
  if (text.find('\0') != std::string::npos) return false;
  const QByteArray bytes = QByteArray::fromStdString(text);
  return QString::fromUtf8(bytes).toUtf8() == bytes;
}

// The text a value was kept in before: one XML property list.
bool looksLikePropertyListXml(const QString& text) {
  const QString start = text.trimmed();
  return start.startsWith(QStringLiteral("<?xml")) || start.startsWith(QStringLiteral("<plist"));
}

QString numberText(const PropertyListNumber& number) {
  return std::visit(
      [](auto value) -> QString {
        using T = decltype(value);
        if constexpr (std::is_same_v<T, bool>) {
          return value ? QStringLiteral("true") : QStringLiteral("false");
        } else if constexpr (std::is_same_v<T, double>) {
          QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
          // A whole number keeps its point, so that it reads back as a real.
          if (std::isfinite(value) && !text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')))
            text += QStringLiteral(".0");
          return text;
        } else {
          return QString::number(value);
        }
      },
      number.value());
}

// Text read from the file as the kind it shows: "true" and "false" as Booleans, whole numbers as
// integers, numbers with a point or an exponent as reals, anything else as text.
PropertyListValue scalarFromText(const QString& text) {
  if (text == QStringLiteral("true")) return PropertyListNumber::boolean(true);
  if (text == QStringLiteral("false")) return PropertyListNumber::boolean(false);
  static const QRegularExpression integer(QStringLiteral("^-?[0-9]+$"));
  static const QRegularExpression real(QStringLiteral("^-?([0-9]+\\.[0-9]*|\\.[0-9]+|[0-9]+)([eE][-+]?[0-9]+)?$"));
  bool ok = false;
  if (integer.match(text).hasMatch()) {
    if (const qlonglong value = text.toLongLong(&ok); ok) return PropertyListNumber::signedInteger(value);
    if (const qulonglong value = text.toULongLong(&ok); ok) return PropertyListNumber::unsignedInteger(value);
  }
  if (real.match(text).hasMatch() || text == QStringLiteral("inf") || text == QStringLiteral("-inf") ||
      text == QStringLiteral("nan")) {
    if (const double value = text.toDouble(&ok); ok) return PropertyListNumber::real(value);
    if (text == QStringLiteral("inf")) return PropertyListNumber::real(std::numeric_limits<double>::infinity());
    if (text == QStringLiteral("-inf")) return PropertyListNumber::real(-std::numeric_limits<double>::infinity());
    if (text == QStringLiteral("nan")) return PropertyListNumber::real(std::numeric_limits<double>::quiet_NaN());
  }
  return text.toStdString();
}

// The text of a number or a string; none for other kinds.
std::optional<QString> scalarText(const PropertyListValue& value) {
  if (const auto* number = std::get_if<PropertyListNumber>(&value.value())) return numberText(*number);
  if (const auto* text = std::get_if<std::string>(&value.value())) return QString::fromStdString(*text);
  return std::nullopt;
}

// Why the value has no plain form, or nothing when it has one.
std::optional<std::string> whyNoPlainForm(const PropertyListValue& value) {
  return std::visit(
      [](const auto& content) -> std::optional<std::string> {
        using T = std::decay_t<decltype(content)>;
        if constexpr (std::is_same_v<T, std::string>) {
          if (!isValidUtf8WithoutNul(content)) return "text that is not UTF-8 or holds a NUL";
        } else if constexpr (std::is_same_v<T, PropertyListValue::Array>) {
          for (const auto& element : content)
            if (element)
              if (auto why = whyNoPlainForm(*element)) return why;
        } else if constexpr (std::is_same_v<T, PropertyListValue::Dictionary>) {
          for (const auto& [key, entry] : content) {
            if (key.empty() || key.find_first_of("/\\") != std::string::npos || !isValidUtf8WithoutNul(key))
              return "a dictionary key that is empty, not UTF-8 or holds a slash";
            if (entry)
              if (auto why = whyNoPlainForm(*entry)) return why;
          }
        } else if constexpr (std::is_same_v<T, records::PropertyListDate>) {
          return "a date";
        }
        return std::nullopt;
      },
      value.value());
}

// Writes the value under the key of the settings' current group: a number or a string as its
// text, data as Qt writes bytes, an array of two or more numbers and strings as Qt's list of
// texts, another array as Qt's numbered array, a dictionary as a group of its entries.
void writePlain(QSettings& settings, const QString& key, const PropertyListValue& value) {
  if (std::optional<QString> text = scalarText(value)) return settings.setValue(key, *text);
  if (const auto* data = std::get_if<PropertyListValue::Data>(&value.value()))
    return settings.setValue(key, QByteArray(reinterpret_cast<const char*>(data->data()),
                                             static_cast<qsizetype>(data->size())));
  if (const auto* array = std::get_if<PropertyListValue::Array>(&value.value())) {
    const bool asList = array->size() >= 2 && std::ranges::all_of(*array, [](const auto& element) {
      return element && scalarText(*element).has_value();
    });
    if (asList) {
      QStringList texts;
      for (const auto& element : *array) texts.append(*scalarText(*element));
      return settings.setValue(key, texts);
    }
    settings.beginGroup(key);
    settings.setValue(arraySizeKey, static_cast<qlonglong>(array->size()));
    for (std::size_t index = 0; index < array->size(); ++index)
      if ((*array)[index]) writePlain(settings, QString::number(index + 1), *(*array)[index]);
    settings.endGroup();
    return;
  }
  if (const auto* dictionary = std::get_if<PropertyListValue::Dictionary>(&value.value())) {
    settings.beginGroup(key);
    for (const auto& [entryKey, entry] : *dictionary)
      if (entry) writePlain(settings, QString::fromStdString(entryKey), *entry);
    settings.endGroup();
  }
}

// Whether the keys of a group are Qt's numbered array: "size" and numbers from 1 up to it.
bool isNumberedArray(const QStringList& keys, const QString& sizeText, qlonglong& size) {
  bool ok = false;
  size = sizeText.toLongLong(&ok);
  if (!ok || size < 0 || !keys.contains(arraySizeKey)) return false;
  for (const QString& key : keys) {
    if (key == arraySizeKey) continue;
    const qlonglong index = key.toLongLong(&ok);
    if (!ok || index < 1 || index > size || QString::number(index) != key) return false;
  }
  return true;
}

// What `writePlain` wrote under the key of the current group; nothing when the key has nothing.
// Text in the old XML form is read as such and reported through `oldForm`.
std::optional<PropertyListValue> readPlain(QSettings& settings, const QString& key, bool& oldForm) {
  if (settings.contains(key)) {
    const QVariant stored = settings.value(key);
    if (stored.typeId() == QMetaType::QStringList) {
      // An old value edited by hand with an unquoted comma reads as a list.
      if (looksLikePropertyListXml(stored.toStringList().join(QStringLiteral(", ")))) {
        oldForm = true;
        return std::nullopt;
      }
      PropertyListValue::Array elements;
      for (const QString& text : stored.toStringList()) elements.emplace_back(scalarFromText(text));
      return PropertyListValue(std::move(elements));
    }
    if (stored.typeId() == QMetaType::QByteArray) {
      const QByteArray bytes = stored.toByteArray();
      return PropertyListValue(PropertyListValue::Data(bytes.begin(), bytes.end()));
    }
    if (!stored.isValid()) return std::nullopt;
    const QString text = stored.toString();
    if (looksLikePropertyListXml(text)) {
      oldForm = true;
      return std::nullopt;
    }
    return scalarFromText(text);
  }
  if (!settings.childGroups().contains(key)) return std::nullopt;
  settings.beginGroup(key);
  QStringList keys = settings.childKeys();
  keys.append(settings.childGroups());
  qlonglong size = 0;
  std::optional<PropertyListValue> value;
  if (isNumberedArray(keys, settings.value(arraySizeKey).toString(), size)) {
    PropertyListValue::Array elements;
    for (qlonglong index = 1; index <= size; ++index)
      elements.push_back(readPlain(settings, QString::number(index), oldForm));
    value = PropertyListValue(std::move(elements));
  } else {
    PropertyListValue::Dictionary entries;
    for (const QString& entryKey : keys)
      if (std::optional<PropertyListValue> entry = readPlain(settings, entryKey, oldForm))
        entries.emplace(entryKey.toStdString(), std::move(*entry));
    value = PropertyListValue(std::move(entries));
  }
  settings.endGroup();
  return value;
}

}  // namespace

UserDefaultsPreferencesStore::UserDefaultsPreferencesStore(std::shared_ptr<QSettings> userDefaults)
    : userDefaults_(std::move(userDefaults)) {
  // Values kept the old way are rewritten once, whether or not this run reads them.
  for (const QString& key : userDefaults_->childKeys()) {
    const QVariant stored = userDefaults_->value(key);
    const QString text = stored.typeId() == QMetaType::QStringList ? stored.toStringList().join(QStringLiteral(", "))
                                                                   : stored.toString();
    if (looksLikePropertyListXml(text)) object(key.toStdString());
  }
}

UserDefaultsPreferencesStore::~UserDefaultsPreferencesStore() = default;

std::optional<plexa_core::PreferencesStoredObject> UserDefaultsPreferencesStore::object(const std::string& key) const {
  QSettings& settings = *userDefaults_;
  const QString settingsKey = QString::fromStdString(key);
  bool oldForm = false;
  std::optional<PropertyListValue> value = readPlain(settings, settingsKey, oldForm);
  if (!oldForm) {
    if (!value) return std::nullopt;
    return plexa_core::PreferencesStoredObject(std::move(*value));
  }
  // Kept the old way: one XML property list, read and written anew in the plain form.
  const QVariant stored = settings.value(settingsKey);
  std::string utf8 = (stored.typeId() == QMetaType::QStringList ? stored.toStringList().join(QStringLiteral(", "))
                                                                 : stored.toString())
                         .toStdString();
  auto decoded = records::decodePropertyListXml(utf8);
  if (!decoded)
    return plexa_core::PreferencesStoredObject(
        std::unexpected(plexa_core::PreferencesUnreadableObject{std::move(utf8), decoded.error().message}));
  if (!whyNoPlainForm(*decoded)) {
    settings.remove(settingsKey);
    writePlain(settings, settingsKey, *decoded);
  }
  return plexa_core::PreferencesStoredObject(std::move(*decoded));
}

void UserDefaultsPreferencesStore::setObject(records::PropertyListValue object, const std::string& key) {
  if (std::optional<std::string> why = whyNoPlainForm(object)) {
    logger().log(logging::LogLevel::warning, "Ignoring preference value that has no plain settings form.",
                 logging::Metadata{{"key", key}, {"value", object.debugDescription()}, {"error", *why}});
    return;
  }
  const QString settingsKey = QString::fromStdString(key);
  userDefaults_->remove(settingsKey);
  writePlain(*userDefaults_, settingsKey, object);
}

void UserDefaultsPreferencesStore::removeObject(const std::string& key) {
  userDefaults_->remove(QString::fromStdString(key));
}

}  // namespace plexa_qt_shared
