#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "plexa_core/canvas/ElementAttachmentOverlayAnchorsMap.h"
#include "plexa_model/diagram/Attachment.h"
#include "plexa_model/diagram/Element.h"
#include "plexa_model/diagram/ElementGeometry.h"
#include "toolwerk/IdentifierOf.h"

namespace plexa_core {

// Where an attachment overlay lies and what it offers: what the store's display state and
// display action carry. Two targets on the same element with different anchors maps differ,
// so the store replaces the overlay.
struct ElementAttachmentOverlayTarget {
  static constexpr std::string_view debugTypeName = "ElementAttachmentOverlayTarget";

  toolwerk::IdentifierOf<plexa_model::Element> elementIdentifier;
  ElementAttachmentOverlayAnchorsMap anchorsMap;

  bool operator==(const ElementAttachmentOverlayTarget&) const = default;
  std::string debugDescription() const;
};

// Why an overlay is shown; the store picks the anchors map for the element under the pointer
// from it.
class ElementAttachmentOverlayTrigger {
 public:
  static constexpr std::string_view debugTypeName = "ElementAttachmentOverlayTrigger";

  // Choosing the target of a relationship inserted with the modifier key; the source anchor is
  // already chosen.
  struct InsertionViaKeyTarget {
    plexa_model::ElementInteractiveAnchorPointer sourceAnchorPointer;
    bool operator==(const InsertionViaKeyTarget&) const = default;
  };
  // Dragging one end of an existing relationship; the attachment of the other end.
  struct Reattachment {
    plexa_model::Attachment attachmentAtOppositeEnd;
    bool operator==(const Reattachment& other) const;
  };
  // Dragging a new relationship out of the hover menu's create-relationship button.
  struct InsertionViaButton {
    bool operator==(const InsertionViaButton&) const = default;
  };
  // Choosing the source anchor of a relationship inserted with the modifier key.
  struct InsertionViaKeySource {
    bool operator==(const InsertionViaKeySource&) const = default;
  };

  static ElementAttachmentOverlayTrigger insertionViaKeyTarget(
      plexa_model::ElementInteractiveAnchorPointer sourceAnchorPointer) {
    return ElementAttachmentOverlayTrigger(InsertionViaKeyTarget{std::move(sourceAnchorPointer)});
  }
  static ElementAttachmentOverlayTrigger reattachment(plexa_model::Attachment attachmentAtOppositeEnd) {
    return ElementAttachmentOverlayTrigger(Reattachment{std::move(attachmentAtOppositeEnd)});
  }
  static ElementAttachmentOverlayTrigger insertionViaButton() {
    return ElementAttachmentOverlayTrigger(InsertionViaButton{});
  }
  static ElementAttachmentOverlayTrigger insertionViaKeySource() {
    return ElementAttachmentOverlayTrigger(InsertionViaKeySource{});
  }

  template <class C>
  bool is() const {
    return std::holds_alternative<C>(case_);
  }
  template <class C>
  const C* getIf() const {
    return std::get_if<C>(&case_);
  }
  template <class Visitor>
  decltype(auto) visit(Visitor&& visitor) const {
    return std::visit(std::forward<Visitor>(visitor), case_);
  }

  bool operator==(const ElementAttachmentOverlayTrigger&) const = default;

  std::string_view caseName() const;
  std::string debugDescription() const;

 private:
  using Case = std::variant<InsertionViaKeyTarget, Reattachment, InsertionViaButton, InsertionViaKeySource>;
  explicit ElementAttachmentOverlayTrigger(Case value) : case_(std::move(value)) {}
  Case case_;
};

}  // namespace plexa_core
