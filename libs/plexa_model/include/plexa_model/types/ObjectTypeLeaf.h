#pragma once

#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "plexa_model/diagram/IdentifierRecordForm.h"
#include "plexa_model/diagram/ObjectKind.h"
#include "plexa_model/types/ObjectTypeKind.h"
#include "records/values/Record.h"
#include "toolwerk/DebugDescription.h"
#include "toolwerk/FatalError.h"
#include "toolwerk/IdentifierOf.h"

namespace plexa_model {

// Attributes of one kind of type: a default, and a rule applied after every edit.
template <class A>
concept ObjectTypeAttributesLeafProtocol = std::equality_comparable<A> && requires(A& attributes, const A& previous) {
  { A::default_ } -> std::convertible_to<const A&>;
  attributes.validate(previous);
};

// One edit of a type's values: its title (absent removes it) or its attributes.
template <class Attributes>
class ObjectTypeValuesSlice {
 public:
  struct Title {
    std::optional<std::string> title;
    bool operator==(const Title&) const = default;
  };
  struct AttributesCase {
    Attributes attributes;
    bool operator==(const AttributesCase&) const = default;
  };

  static ObjectTypeValuesSlice title(std::optional<std::string> title) { return ObjectTypeValuesSlice(Title{std::move(title)}); }
  static ObjectTypeValuesSlice attributes(Attributes attributes) {
    return ObjectTypeValuesSlice(AttributesCase{std::move(attributes)});
  }

  template <class C>
  bool is() const {
    return std::holds_alternative<C>(case_);
  }
  template <class C>
  const C& as() const {
    const C* found = std::get_if<C>(&case_);
    if (found == nullptr) toolwerk::fatalError__impossibleCase();
    return *found;
  }
  template <class C>
  const C* getIf() const {
    return std::get_if<C>(&case_);
  }
  template <class Visitor>
  decltype(auto) visit(Visitor&& visitor) const {
    return std::visit(std::forward<Visitor>(visitor), case_);
  }

  bool operator==(const ObjectTypeValuesSlice&) const = default;

 private:
  using Case = std::variant<Title, AttributesCase>;
  explicit ObjectTypeValuesSlice(Case value) : case_(std::move(value)) {}
  Case case_;
};

// The values of a type: an optional title, absent for the unnamed preset types, and the
// attributes that say how its objects look.
template <ObjectTypeAttributesLeafProtocol AttributesT>
struct ObjectTypeValuesOf {
  using Attributes = AttributesT;
  using Slice = ObjectTypeValuesSlice<Attributes>;

  std::optional<std::string> title;
  Attributes attributes;

  // No title and the default attributes: what a type the user creates starts with.
  ObjectTypeValuesOf() : attributes(Attributes::default_) {}
  explicit ObjectTypeValuesOf(Attributes attributes) : attributes(std::move(attributes)) {}
  ObjectTypeValuesOf(std::optional<std::string> title, Attributes attributes)
      : title(std::move(title)), attributes(std::move(attributes)) {}

  static ObjectTypeValuesOf default_() { return ObjectTypeValuesOf(); }

  // The values with the slice's part replaced. The attributes are not validated: callers that
  // need the editing rules apply them themselves.
  ObjectTypeValuesOf applying(const Slice& slice) const {
    ObjectTypeValuesOf result = *this;
    result.apply(slice);
    return result;
  }
  void apply(const Slice& slice) {
    if (const auto* titleSlice = slice.template getIf<typename Slice::Title>())
      title = titleSlice->title;
    else
      attributes = slice.template as<typename Slice::AttributesCase>().attributes;
  }

  bool operator==(const ObjectTypeValuesOf&) const = default;

  std::string debugDescription() const {
    return toolwerk::DebugDescriptionBuilder()
        .addLabelComponent("ObjectTypeValues")
        .addBodyComponent("title", title)
        .addBodyComponent("attributes", attributes)
        .build();
  }
};

// What element types and relationship types share: an identifier and values, compared member by
// member; stored as {"id", "title" (only when there is one), "attributes"}. Not hashable:
// collections of types are keyed by identifier.
template <class Self, class ObjectT, class AttributesT, ObjectTypeKind K>
class ObjectTypeLeaf {
 public:
  using Identifier = toolwerk::IdentifierOf<Self>;
  using Object = ObjectT;
  using Attributes = AttributesT;
  using Values = ObjectTypeValuesOf<AttributesT>;
  static constexpr ObjectTypeKind kind = K;

  Identifier identifier;
  Values values;

  ObjectTypeLeaf(Identifier identifier, Values values) : identifier(std::move(identifier)), values(std::move(values)) {}
  ObjectTypeLeaf(Identifier identifier, std::optional<std::string> title, Attributes attributes)
      : identifier(std::move(identifier)), values(std::move(title), std::move(attributes)) {}

  const std::optional<std::string>& title() const { return values.title; }
  const Attributes& attributes() const { return values.attributes; }
  // Writes go through the values, so the identifier never changes.
  void setTitle(std::optional<std::string> title) { values.title = std::move(title); }
  void setAttributes(Attributes attributes) { values.attributes = std::move(attributes); }

  bool operator==(const ObjectTypeLeaf&) const = default;

  std::string debugDescription() const {
    return toolwerk::DebugDescriptionBuilder()
        .addLabelComponent(Self::debugTypeName)
        .addBodyComponent("identifier", identifier)
        .addBodyComponent("title", values.title)
        .addBodyComponent("attributes", values.attributes)
        .build();
  }

  records::Record makeRecord() const {
    return {{"id", identifier}, {"title", values.title}, {"attributes", values.attributes}};
  }
  // "id" and "attributes" are required; a missing "title" reads as none. Attributes are read
  // as stored, without applying the editing rules.
  static Self fromRecord(const records::Record& record) {
    Identifier identifier = record.decode<Identifier>("id");
    std::optional<std::string> title = record.decodeIfPresent<std::string>("title");
    Attributes attributes = record.decode<Attributes>("attributes");
    return Self(std::move(identifier), Values(std::move(title), std::move(attributes)));
  }
};

template <class T>
concept ObjectTypeLeafProtocol = toolwerk::Identifiable<T> && std::equality_comparable<T> && requires(const T& type) {
  typename T::Object;
  typename T::Values;
  { T::kind } -> std::convertible_to<ObjectTypeKind>;
  { type.values } -> std::convertible_to<const typename T::Values&>;
};

}  // namespace plexa_model
