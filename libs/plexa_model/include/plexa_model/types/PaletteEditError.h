#pragma once

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <variant>
#include <vector>

#include "plexa_model/types/ElementType.h"
#include "plexa_model/types/RelationshipType.h"
#include "toolwerk/DebugDescription.h"
#include "toolwerk/FatalError.h"
#include "toolwerk/IdentifierOf.h"

namespace plexa_model {

// The error of the palette editor's edits and lookups, about element types or about relationship
// types (T). It carries the offending identifier, index or index set; it has no message text.
template <class T>
class PaletteEditError {
 public:
  using Identifier = toolwerk::IdentifierOf<T>;

  struct TypeAlreadyExists {
    Identifier identifier;
    bool operator==(const TypeAlreadyExists&) const = default;
  };
  struct TypeMissing {
    Identifier identifier;
    bool operator==(const TypeMissing&) const = default;
  };
  struct TypeInvalidOrigin {
    Identifier identifier;
    bool operator==(const TypeInvalidOrigin&) const = default;
  };
  struct TypeInsertionAtInvalidIndex {
    std::int64_t index;
    bool operator==(const TypeInsertionAtInvalidIndex&) const = default;
  };
  struct TypeReorderInvalidSourceIndices {
    std::unordered_set<std::int64_t> indices;
    bool operator==(const TypeReorderInvalidSourceIndices&) const = default;
  };
  struct TypeReorderInvalidTargetIndex {
    std::int64_t index;
    bool operator==(const TypeReorderInvalidTargetIndex&) const = default;
  };

  using Case = std::variant<TypeAlreadyExists, TypeMissing, TypeInvalidOrigin, TypeInsertionAtInvalidIndex,
                            TypeReorderInvalidSourceIndices, TypeReorderInvalidTargetIndex>;

  static PaletteEditError typeAlreadyExists(Identifier identifier) { return PaletteEditError(TypeAlreadyExists{std::move(identifier)}); }
  static PaletteEditError typeMissing(Identifier identifier) { return PaletteEditError(TypeMissing{std::move(identifier)}); }
  static PaletteEditError typeInvalidOrigin(Identifier identifier) { return PaletteEditError(TypeInvalidOrigin{std::move(identifier)}); }
  static PaletteEditError typeInsertionAtInvalidIndex(std::int64_t index) { return PaletteEditError(TypeInsertionAtInvalidIndex{index}); }
  static PaletteEditError typeReorderInvalidSourceIndices(std::unordered_set<std::int64_t> indices) {
    return PaletteEditError(TypeReorderInvalidSourceIndices{std::move(indices)});
  }
  static PaletteEditError typeReorderInvalidTargetIndex(std::int64_t index) {
    return PaletteEditError(TypeReorderInvalidTargetIndex{index});
  }

  template <class C>
  bool is() const {
    return std::holds_alternative<C>(case_);
  }
  // Asking for another case is a programming error.
  template <class C>
  const C& as() const {
    const C* found = std::get_if<C>(&case_);
    if (found == nullptr) toolwerk::fatalError__impossibleCase();
    return *found;
  }
  template <class Visitor>
  decltype(auto) visit(Visitor&& visitor) const {
    return std::visit(std::forward<Visitor>(visitor), case_);
  }

  bool operator==(const PaletteEditError&) const = default;

  std::string_view caseName() const {
    static constexpr std::string_view names[] = {"typeAlreadyExists",           "typeMissing",
                                                 "typeInvalidOrigin",           "typeInsertionAtInvalidIndex",
                                                 "typeReorderInvalidSourceIndices", "typeReorderInvalidTargetIndex"};
    return names[case_.index()];
  }

  // For logs only, e.g. "PaletteEditError<ElementType>.typeMissing(A)".
  std::string debugDescription() const {
    std::string payload = std::visit(
        [](const auto& value) -> std::string {
          using V = std::decay_t<decltype(value)>;
          if constexpr (requires { value.identifier; })
            return toolwerk::debugText(value.identifier);
          else if constexpr (std::same_as<V, TypeReorderInvalidSourceIndices>)
            return toolwerk::debugText(sortedIndices(value.indices));
          else
            return toolwerk::debugText(value.index);
        },
        case_);
    return "PaletteEditError<" + std::string(T::debugTypeName) + ">." + std::string(caseName()) + "(" + payload + ")";
  }

 private:
  template <class C>
  explicit PaletteEditError(C payload) : case_(std::move(payload)) {}

  static std::vector<std::int64_t> sortedIndices(const std::unordered_set<std::int64_t>& indices) {
    std::vector<std::int64_t> sorted(indices.begin(), indices.end());
    std::sort(sorted.begin(), sorted.end());
    return sorted;
  }

  Case case_;
};

using ElementTypePaletteEditError = PaletteEditError<ElementType>;
using RelationshipTypePaletteEditError = PaletteEditError<RelationshipType>;

}  // namespace plexa_model
