#pragma once

#include <string>
#include <string_view>

#include "plexa_model/types/ElementType.h"
#include "toolwerk/IdentifierOf.h"

namespace plexa_core {

// What a drag from the palette carries onto the canvas: a new element of an element type.
// Relationship types are never dragged.
class DragPayload {
 public:
  static constexpr std::string_view debugTypeName = "DragPayload";

  static DragPayload insertElement(toolwerk::IdentifierOf<plexa_model::ElementType> elementTypeIdentifier) {
    return DragPayload(std::move(elementTypeIdentifier));
  }

  // The type of the element to insert.
  const toolwerk::IdentifierOf<plexa_model::ElementType>& elementTypeIdentifier() const {
    return elementTypeIdentifier_;
  }

  std::string_view caseName() const { return "insertElement"; }
  bool operator==(const DragPayload&) const = default;

  // "DragPayload.insertElement(<identifier>)"
  std::string debugDescription() const;

 private:
  explicit DragPayload(toolwerk::IdentifierOf<plexa_model::ElementType> identifier)
      : elementTypeIdentifier_(std::move(identifier)) {}

  toolwerk::IdentifierOf<plexa_model::ElementType> elementTypeIdentifier_;
};

}  // namespace plexa_core
