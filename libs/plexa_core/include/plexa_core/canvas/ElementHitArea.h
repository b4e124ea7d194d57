#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "plexa_model/diagram/Element.h"
#include "toolwerk/IdentifierOf.h"
#include "vellox/scene/HitArea.h"

namespace plexa_core {

// What a hit test on an element reports: which element was hit. Event handling asks for the
// exact types below; this interface lets it read the element of either.
class ElementHitArea {
 public:
  virtual ~ElementHitArea() = default;
  virtual const toolwerk::IdentifierOf<plexa_model::Element>& elementIdentifier() const = 0;

 protected:
  ElementHitArea() = default;
  ElementHitArea(const ElementHitArea&) = default;
  ElementHitArea& operator=(const ElementHitArea&) = default;
};

// The point lies on the element's body shapes.
class ElementBodyHitArea final : public ElementHitArea {
 public:
  explicit ElementBodyHitArea(toolwerk::IdentifierOf<plexa_model::Element> elementIdentifier)
      : elementIdentifier_(std::move(elementIdentifier)) {}

  const toolwerk::IdentifierOf<plexa_model::Element>& elementIdentifier() const override { return elementIdentifier_; }

  bool operator==(const ElementBodyHitArea& other) const { return elementIdentifier_ == other.elementIdentifier_; }
  std::string debugDescription() const;

 private:
  toolwerk::IdentifierOf<plexa_model::Element> elementIdentifier_;
};

// The point lies in the band around the element that shows its attachment overlay while a
// relationship end is dragged.
class ElementAttachmentTriggerHitArea final : public ElementHitArea {
 public:
  explicit ElementAttachmentTriggerHitArea(toolwerk::IdentifierOf<plexa_model::Element> elementIdentifier)
      : elementIdentifier_(std::move(elementIdentifier)) {}

  const toolwerk::IdentifierOf<plexa_model::Element>& elementIdentifier() const override { return elementIdentifier_; }

  bool operator==(const ElementAttachmentTriggerHitArea& other) const {
    return elementIdentifier_ == other.elementIdentifier_;
  }
  std::string debugDescription() const;

 private:
  toolwerk::IdentifierOf<plexa_model::Element> elementIdentifier_;
};

// The element hit areas are told apart by their exact types; this reads the element of either.
const ElementHitArea* elementHitArea(const vellox::AnyHitArea& hitArea);

}  // namespace plexa_core
