#include "plexa_model/themes/Theme.h"

#include <string>

#include "records/decoding/RecordDecodingError.h"
#include "toolwerk/FatalError.h"

namespace plexa_model {

records::Record ThemeMetadata::makeRecord() const { return {{"id", identifier}}; }

ThemeMetadata ThemeMetadata::fromRecord(const records::Record& record) {
  return ThemeMetadata(record.decode<toolwerk::IdentifierOf<Theme>>("id"));
}

std::string_view toString(BuiltinThemeName name) {
  switch (name) {
    case BuiltinThemeName::default_: return "default";
  }
  return "";
}

std::string_view rawValue(BuiltinThemeName name) { return toString(name); }

std::optional<BuiltinThemeName> builtinThemeNameFromRawValue(std::string_view rawValue) {
  if (rawValue == "default") return BuiltinThemeName::default_;
  return std::nullopt;
}

records::Record CustomTheme::makeRecord() const { return {{"metadata", metadata}, {"values", values}}; }

CustomTheme CustomTheme::fromRecord(const records::Record& record) {
  // Metadata first, so its errors come before the values are reached.
  ThemeMetadata metadata = record.decode<ThemeMetadata>("metadata");
  return CustomTheme{std::move(metadata), record.decode<ThemeValues>("values")};
}

Theme Theme::builtin(std::shared_ptr<const BuiltinTheme> theme) {
  toolwerk::precondition(theme != nullptr, "A built-in theme is required");
  return Theme(Case(std::move(theme)));
}

Theme Theme::custom(CustomTheme theme) { return Theme(Case(std::move(theme))); }

const Theme& Theme::default_() {
  static const Theme theme = builtin(DefaultBuiltinTheme::shared());
  return theme;
}

const BuiltinTheme* Theme::builtinTheme() const {
  const auto* held = std::get_if<std::shared_ptr<const BuiltinTheme>>(&case_);
  return held ? held->get() : nullptr;
}

const CustomTheme* Theme::customTheme() const { return std::get_if<CustomTheme>(&case_); }

const ThemeMetadata& Theme::metadata() const {
  if (const BuiltinTheme* theme = builtinTheme()) return theme->metadata();
  return std::get<CustomTheme>(case_).metadata;
}

const ThemeValues& Theme::values() const {
  if (const BuiltinTheme* theme = builtinTheme()) return theme->values();
  return std::get<CustomTheme>(case_).values;
}

records::RecordEnumCase Theme::makeEnumCase() const {
  if (const BuiltinTheme* theme = builtinTheme()) return records::RecordEnumCase("builtin", theme->name());
  return records::RecordEnumCase("custom", std::get<CustomTheme>(case_));
}

std::optional<Theme> Theme::fromEnumCase(const records::RecordEnumCase& enumCase) {
  const std::string& label = enumCase.label().string();
  if (label == "builtin") {
    switch (enumCase.payload<BuiltinThemeName>()) {
      case BuiltinThemeName::default_: return default_();
    }
    toolwerk::fatalError__impossibleCase();
  }
  if (label == "custom") return custom(enumCase.payload<CustomTheme>());
  return std::nullopt;
}

}  // namespace plexa_model

records::Record records::RecordForm<plexa_model::BuiltinThemeName>::makeRecord(const plexa_model::BuiltinThemeName& name) {
  return Record::string(std::string(plexa_model::rawValue(name)));
}

plexa_model::BuiltinThemeName records::RecordForm<plexa_model::BuiltinThemeName>::fromRecord(const Record& record) {
  const std::string& raw = record.stringValue();
  std::optional<plexa_model::BuiltinThemeName> name = plexa_model::builtinThemeNameFromRawValue(raw);
  if (!name)
    throw RecordDecodingError::invalidRawValue(
        RecordDecodingInvalidRawValueDescriptor::forType<plexa_model::BuiltinThemeName>(raw));
  return *name;
}
