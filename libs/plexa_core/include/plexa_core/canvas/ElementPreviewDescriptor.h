#pragma once

#include <utility>
#include <variant>

#include "plexa_core/canvas/ElementTypedPreviewDescriptor.h"
#include "plexa_model/grid/GridPoint.h"

namespace plexa_core {

// The placeholder of an element whose type is not chosen yet.
struct ElementUntypedPreviewDescriptor {
  plexa_model::GridPoint centerPoint;
};

// What the element preview on the canvas shows: the untyped placeholder or an element of a
// type. Without equality, like the typed descriptor it may hold.
class ElementPreviewDescriptor {
 public:
  static ElementPreviewDescriptor untyped(ElementUntypedPreviewDescriptor descriptor) {
    return ElementPreviewDescriptor(Case(std::in_place_index<0>, descriptor));
  }
  static ElementPreviewDescriptor typed(ElementTypedPreviewDescriptor descriptor) {
    return ElementPreviewDescriptor(Case(std::in_place_index<1>, std::move(descriptor)));
  }

  bool isUntyped() const { return case_.index() == 0; }
  bool isTyped() const { return case_.index() == 1; }
  const ElementUntypedPreviewDescriptor* untypedDescriptor() const { return std::get_if<0>(&case_); }
  const ElementTypedPreviewDescriptor* typedDescriptor() const { return std::get_if<1>(&case_); }

 private:
  using Case = std::variant<ElementUntypedPreviewDescriptor, ElementTypedPreviewDescriptor>;
  explicit ElementPreviewDescriptor(Case value) : case_(std::move(value)) {}
  Case case_;
};

}  // namespace plexa_core
