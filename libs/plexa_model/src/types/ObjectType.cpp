#include "plexa_model/types/ObjectType.h"

namespace plexa_model {

namespace {

template <class Scoped, class Insert>
void unscopedIdentifiers(const Scoped& scoped, Insert&& insert) {
  if (const auto* elementTypeIdentifiers = scoped.elementTypeValueIfPresent()) {
    for (const auto& identifier : *elementTypeIdentifiers) insert(ObjectTypeIdentifier::elementType(identifier));
  } else {
    for (const auto& identifier : scoped.relationshipTypeValue()) insert(ObjectTypeIdentifier::relationshipType(identifier));
  }
}

}  // namespace

ObjectTypeAttributes ObjectTypeAttributes::defaultForKind(ObjectTypeKind kind) {
  if (kind == ObjectTypeKind::elementType) return elementType(ElementTypeAttributes::default_);
  return relationshipType(RelationshipTypeAttributes::default_);
}

ObjectTypeValues::ObjectTypeValues(std::optional<std::string> title, const ObjectTypeAttributes& attributes)
    : Scoped(attributes.isElementType()
                           ? elementType(ElementTypeValues(std::move(title), attributes.elementTypeValue()))
                           : relationshipType(RelationshipTypeValues(std::move(title), attributes.relationshipTypeValue()))) {}

ObjectTypeValues ObjectTypeValues::defaultForKind(ObjectTypeKind kind) {
  return ObjectTypeValues(std::nullopt, ObjectTypeAttributes::defaultForKind(kind));
}

const std::optional<std::string>& ObjectTypeValues::title() const {
  return isElementType() ? elementTypeValue().title : relationshipTypeValue().title;
}

ObjectTypeAttributes ObjectTypeValues::attributes() const {
  if (isElementType()) return ObjectTypeAttributes::elementType(elementTypeValue().attributes);
  return ObjectTypeAttributes::relationshipType(relationshipTypeValue().attributes);
}

ObjectTypeValues ObjectTypeValues::applying(const ObjectTypeValuesSlice<ObjectTypeAttributes>& slice) const {
  using Slice = ObjectTypeValuesSlice<ObjectTypeAttributes>;
  if (const Slice::Title* titleSlice = slice.getIf<Slice::Title>()) return ObjectTypeValues(titleSlice->title, attributes());
  return ObjectTypeValues(title(), slice.as<Slice::AttributesCase>().attributes);
}

ObjectTypeIdentifier ObjectType::identifier() const {
  if (isElementType()) return ObjectTypeIdentifier::elementType(elementTypeValue().identifier);
  return ObjectTypeIdentifier::relationshipType(relationshipTypeValue().identifier);
}

ObjectTypeValues ObjectType::values() const {
  if (isElementType()) return ObjectTypeValues::elementType(elementTypeValue().values);
  return ObjectTypeValues::relationshipType(relationshipTypeValue().values);
}

const std::optional<std::string>& ObjectType::title() const {
  return isElementType() ? elementTypeValue().title() : relationshipTypeValue().title();
}

ObjectTypeAttributes ObjectType::attributes() const { return values().attributes(); }

std::unordered_set<ObjectTypeIdentifier> unscoped(
    const ObjectTypeScoped<std::unordered_set<toolwerk::IdentifierOf<ElementType>>,
                           std::unordered_set<toolwerk::IdentifierOf<RelationshipType>>>& scopedSets) {
  std::unordered_set<ObjectTypeIdentifier> identifiers;
  unscopedIdentifiers(scopedSets, [&](ObjectTypeIdentifier identifier) { identifiers.insert(std::move(identifier)); });
  return identifiers;
}

std::vector<ObjectTypeIdentifier> unscoped(
    const ObjectTypeScoped<std::vector<toolwerk::IdentifierOf<ElementType>>,
                           std::vector<toolwerk::IdentifierOf<RelationshipType>>>& scopedLists) {
  std::vector<ObjectTypeIdentifier> identifiers;
  unscopedIdentifiers(scopedLists, [&](ObjectTypeIdentifier identifier) { identifiers.push_back(std::move(identifier)); });
  return identifiers;
}

}  // namespace plexa_model
