#pragma once

#include <ranges>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "plexa_model/diagram/CaptionText.h"
#include "plexa_model/diagram/ElementGeometry.h"
#include "plexa_model/diagram/ObjectKind.h"
#include "records/values/Record.h"
#include "toolwerk/IdentifierOf.h"

namespace plexa_model {

class Attachment;
class ElementType;

// The caption of an element as the user typed it.
class ElementCaption : public CaptionText<ElementCaption> {
 public:
  static constexpr std::string_view debugTypeName = "ElementCaption";
  using CaptionText::CaptionText;
};

// One typed box of a diagram. The diagram's operations keep its references consistent (each
// attachment names this element back, the type is in the palette); the element checks neither.
// No equality: elements are told apart by identifier.
class Element {
 public:
  static constexpr std::string_view debugTypeName = "Element";
  static constexpr ObjectKind kind = ObjectKind::element;
  using Identifier = toolwerk::IdentifierOf<Element>;
  using AttachmentIdentifierSet = std::unordered_set<toolwerk::IdentifierOf<Attachment>>;

  Identifier identifier;
  toolwerk::IdentifierOf<ElementType> typeIdentifier;
  AttachmentIdentifierSet attachmentIdentifiers;
  ElementGeometry geometry;
  ElementCaption caption;

  Element(Identifier identifier, toolwerk::IdentifierOf<ElementType> typeIdentifier,
          AttachmentIdentifierSet attachmentIdentifiers, ElementGeometry geometry, ElementCaption caption)
      : identifier(std::move(identifier)),
        typeIdentifier(std::move(typeIdentifier)),
        attachmentIdentifiers(std::move(attachmentIdentifiers)),
        geometry(geometry),
        caption(std::move(caption)) {}

  // The identifier, then each attachment identifier; type, geometry and caption are kept.
  Element substitutingObjectIdentifiers(const ObjectIdentifierSubstitutor& substitutor) const;

  std::string debugDescription() const;

  // "id", "typeId", "attachmentIds", "geometry" and "caption", all written and all required.
  records::Record makeRecord() const;
  static Element fromRecord(const records::Record& record);
};

// The identifiers of a sequence of objects, in its order, one per object.
template <std::ranges::input_range R>
  requires toolwerk::Identifiable<std::ranges::range_value_t<R>>
std::vector<typename std::ranges::range_value_t<R>::Identifier> identifiers(const R& objects) {
  std::vector<typename std::ranges::range_value_t<R>::Identifier> result;
  if constexpr (std::ranges::sized_range<R>) result.reserve(std::ranges::size(objects));
  for (const auto& object : objects) result.push_back(object.identifier);
  return result;
}

}  // namespace plexa_model
