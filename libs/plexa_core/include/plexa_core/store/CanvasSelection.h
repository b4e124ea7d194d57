#pragma once

#include <cstddef>
#include <functional>
#include <ranges>
#include <string>
#include <unordered_set>
#include <utility>

#include "plexa_model/diagram/Element.h"
#include "plexa_model/diagram/ObjectKind.h"
#include "plexa_model/diagram/Relationship.h"
#include "toolwerk/IdentifierOf.h"
#include "vellox/geometry/Rect.h"

namespace vellox {
class Canvas;
}  // namespace vellox

namespace plexa_core {

// One selected object. Only elements and relationships are selectable: a label shows selected
// while its relationship is.
class CanvasSelectionItem {
 public:
  static CanvasSelectionItem object(plexa_model::ObjectIdentifier identifier) {
    return CanvasSelectionItem(std::move(identifier));
  }

  const plexa_model::ObjectIdentifier& objectIdentifier() const { return objectIdentifier_; }

  bool operator==(const CanvasSelectionItem&) const = default;
  std::string debugDescription() const;

 private:
  explicit CanvasSelectionItem(plexa_model::ObjectIdentifier identifier) : objectIdentifier_(std::move(identifier)) {}

  plexa_model::ObjectIdentifier objectIdentifier_;
};

}  // namespace plexa_core

template <>
struct std::hash<plexa_core::CanvasSelectionItem> {
  std::size_t operator()(const plexa_core::CanvasSelectionItem& item) const noexcept {
    return item.objectIdentifier().hashValue();
  }
};

namespace plexa_core {

// The objects the user has selected, unordered and without duplicates.
struct CanvasSelection {
  using ElementIdentifier = toolwerk::IdentifierOf<plexa_model::Element>;
  using RelationshipIdentifier = toolwerk::IdentifierOf<plexa_model::Relationship>;

  std::unordered_set<CanvasSelectionItem> items;

  // Nothing selected: how every document starts.
  static const CanvasSelection& empty();

  template <std::ranges::input_range Elements>
  static CanvasSelection ofElements(const Elements& elementIdentifiers) {
    CanvasSelection selection;
    for (const ElementIdentifier& identifier : elementIdentifiers) selection.insertElement(identifier);
    return selection;
  }
  template <std::ranges::input_range Relationships>
  static CanvasSelection ofRelationships(const Relationships& relationshipIdentifiers) {
    CanvasSelection selection;
    for (const RelationshipIdentifier& identifier : relationshipIdentifiers) selection.insertRelationship(identifier);
    return selection;
  }
  template <std::ranges::input_range Elements, std::ranges::input_range Relationships>
  static CanvasSelection ofObjects(const Elements& elementIdentifiers, const Relationships& relationshipIdentifiers) {
    CanvasSelection selection = ofElements(elementIdentifiers);
    for (const RelationshipIdentifier& identifier : relationshipIdentifiers) selection.insertRelationship(identifier);
    return selection;
  }
  template <std::ranges::input_range Objects>
    requires std::same_as<std::ranges::range_value_t<Objects>, plexa_model::ObjectIdentifier>
  static CanvasSelection ofObjectIdentifiers(const Objects& objectIdentifiers) {
    CanvasSelection selection;
    for (const plexa_model::ObjectIdentifier& identifier : objectIdentifiers)
      selection.items.insert(CanvasSelectionItem::object(identifier));
    return selection;
  }

  // The rubber band's selection: every element whose body, and every relationship whose contour
  // or one of whose labels, the rectangle (canvas coordinates) meets, touching its edge included.
  // Objects of the interaction layer (hover menu, overlay, previews) select nothing.
  static CanvasSelection forSelectionRect(const vellox::Rect& selectionRect, const vellox::Canvas& canvas);

  std::unordered_set<ElementIdentifier> elementIdentifiers() const;
  std::unordered_set<RelationshipIdentifier> relationshipIdentifiers() const;
  std::unordered_set<plexa_model::ObjectIdentifier> identifiersOfObjects(plexa_model::ObjectKind kind) const;

  bool containsElement(const ElementIdentifier& identifier) const;
  bool containsRelationship(const RelationshipIdentifier& identifier) const;

  bool operator==(const CanvasSelection&) const = default;
  std::string debugDescription() const;

 private:
  void insertElement(const ElementIdentifier& identifier) {
    items.insert(CanvasSelectionItem::object(plexa_model::ObjectIdentifier::element(identifier)));
  }
  void insertRelationship(const RelationshipIdentifier& identifier) {
    items.insert(CanvasSelectionItem::object(plexa_model::ObjectIdentifier::relationship(identifier)));
  }
};

}  // namespace plexa_core
