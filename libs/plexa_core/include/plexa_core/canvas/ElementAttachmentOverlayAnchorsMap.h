#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "plexa_model/diagram/Attachment.h"
#include "plexa_model/diagram/ElementGeometry.h"
#include "plexa_model/grid/GridRectEdge.h"

namespace plexa_core {

// Which of an element's interactive anchors the attachment overlay offers. Equality takes part
// in the overlay target's equality, by which the store tells a new overlay from the shown one.
class ElementAttachmentOverlayAnchorsMap {
 public:
  static constexpr std::string_view debugTypeName = "ElementAttachmentOverlayAnchorsMap";

  struct EdgeMiddlePoints {
    plexa_model::GridRectEdge excludedEdge;
    bool operator==(const EdgeMiddlePoints&) const = default;
  };
  struct Center {
    bool operator==(const Center&) const = default;
  };
  struct EdgeMiddlePointsAndCenter {
    bool operator==(const EdgeMiddlePointsAndCenter&) const = default;
  };

  // The middle points of the three edges other than the excluded one.
  static ElementAttachmentOverlayAnchorsMap edgeMiddlePoints(plexa_model::GridRectEdge excludedEdge) {
    return ElementAttachmentOverlayAnchorsMap(EdgeMiddlePoints{excludedEdge});
  }
  // The centre only: the whole element is the target.
  static ElementAttachmentOverlayAnchorsMap center() { return ElementAttachmentOverlayAnchorsMap(Center{}); }
  static ElementAttachmentOverlayAnchorsMap edgeMiddlePointsAndCenter() {
    return ElementAttachmentOverlayAnchorsMap(EdgeMiddlePointsAndCenter{});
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

  // The offered edge anchors, in the order top, right, bottom, left.
  std::vector<plexa_model::ElementAnchor> anchors() const;
  // Every offered anchor, the centre first.
  std::vector<plexa_model::ElementInteractiveAnchor> interactiveAnchors() const;

  bool operator==(const ElementAttachmentOverlayAnchorsMap&) const = default;

  std::string_view caseName() const;
  std::string debugDescription() const;

 private:
  using Case = std::variant<EdgeMiddlePoints, Center, EdgeMiddlePointsAndCenter>;
  explicit ElementAttachmentOverlayAnchorsMap(Case value) : case_(value) {}
  Case case_;
};

// The overlay's debug drawing; mirrors the document's fragment-map debug flag.
struct ElementAttachmentOverlayDebugAppearance {
  static constexpr std::string_view debugTypeName = "ElementAttachmentOverlayDebugAppearance";

  // Tint the fragment map and stroke each fragment's outline.
  bool showsFragmentMap = false;

  bool operator==(const ElementAttachmentOverlayDebugAppearance&) const = default;
  std::string debugDescription() const;
};

}  // namespace plexa_core
