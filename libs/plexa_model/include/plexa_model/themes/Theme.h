#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <variant>

#include "plexa_model/diagram/IdentifierRecordForm.h"
#include "plexa_model/themes/ThemeValues.h"
#include "records/decoding/RecordEnumCase.h"
#include "records/values/Record.h"
#include "toolwerk/IdentifierOf.h"

namespace plexa_model {

class Theme;

struct ThemeMetadata {
  static constexpr std::string_view debugTypeName = "ThemeMetadata";

  toolwerk::IdentifierOf<Theme> identifier;

  explicit ThemeMetadata(toolwerk::IdentifierOf<Theme> identifier) : identifier(std::move(identifier)) {}

  bool operator==(const ThemeMetadata&) const = default;

  // {"id": raw identifier}
  records::Record makeRecord() const;
  static ThemeMetadata fromRecord(const records::Record& record);
};

// The names under which built-in themes are stored; the raw value is the case name.
enum class BuiltinThemeName { default_ };

// "default"
std::string_view toString(BuiltinThemeName name);
std::string_view rawValue(BuiltinThemeName name);
// Exact, case-sensitive match; none for any other string.
std::optional<BuiltinThemeName> builtinThemeNameFromRawValue(std::string_view rawValue);

// A theme defined by the system, stored by its name alone.
class BuiltinTheme {
 public:
  virtual ~BuiltinTheme() = default;

  virtual const ThemeMetadata& metadata() const = 0;
  virtual const ThemeValues& values() const = 0;
  // The name of the theme's type: the same for every value of that type.
  virtual BuiltinThemeName name() const = 0;
};

class DefaultBuiltinTheme final : public BuiltinTheme {
 public:
  static constexpr BuiltinThemeName builtinName = BuiltinThemeName::default_;

  // The fixed identifier and colour table of the default theme.
  DefaultBuiltinTheme();

  // Made once per process on first use; every default theme shares it.
  static const std::shared_ptr<const DefaultBuiltinTheme>& shared();

  const ThemeMetadata& metadata() const override { return metadata_; }
  const ThemeValues& values() const override { return values_; }
  BuiltinThemeName name() const override { return builtinName; }

 private:
  ThemeMetadata metadata_;
  ThemeValues values_;
};

// A theme that carries its own colours. Nothing in the system makes one yet.
struct CustomTheme {
  static constexpr std::string_view debugTypeName = "CustomTheme";

  ThemeMetadata metadata;
  ThemeValues values;

  // {"metadata", "values"}; writing stops the program, since the values have no record form.
  records::Record makeRecord() const;
  static CustomTheme fromRecord(const records::Record& record);
};

// The theme that documents, exports and previews draw with: a built-in theme, shared, or a
// custom one. No equality: themes are told apart by identifier.
class Theme {
 public:
  static constexpr std::string_view debugTypeName = "Theme";
  using Identifier = toolwerk::IdentifierOf<Theme>;

  static Theme builtin(std::shared_ptr<const BuiltinTheme> theme);
  static Theme custom(CustomTheme theme);

  // The shared default built-in theme, made once on first use.
  static const Theme& default_();

  bool isBuiltin() const { return std::holds_alternative<std::shared_ptr<const BuiltinTheme>>(case_); }
  bool isCustom() const { return std::holds_alternative<CustomTheme>(case_); }
  // The held built-in theme; null for a custom theme.
  const BuiltinTheme* builtinTheme() const;
  const CustomTheme* customTheme() const;

  const ThemeMetadata& metadata() const;
  // The table itself, not a copy.
  const ThemeValues& values() const;
  const Identifier& identifier() const { return metadata().identifier; }
  ThemeKind kind() const { return values().kind; }

  std::string_view caseName() const { return isBuiltin() ? "builtin" : "custom"; }

  // {"case": "builtin", "payload": name} or {"case": "custom", "payload": custom theme record}.
  records::RecordEnumCase makeEnumCase() const;
  // None for an unknown label; a payload that does not read throws.
  static std::optional<Theme> fromEnumCase(const records::RecordEnumCase& enumCase);

 private:
  using Case = std::variant<std::shared_ptr<const BuiltinTheme>, CustomTheme>;
  explicit Theme(Case value) : case_(std::move(value)) {}

  Case case_;
};

}  // namespace plexa_model

template <>
struct records::RecordForm<plexa_model::BuiltinThemeName> {
  static Record makeRecord(const plexa_model::BuiltinThemeName& name);
  // A string that names no built-in theme is an invalid raw value.
  static plexa_model::BuiltinThemeName fromRecord(const Record& record);
};
