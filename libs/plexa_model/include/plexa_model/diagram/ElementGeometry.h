#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "plexa_model/diagram/Attachment.h"
#include "plexa_model/diagram/ElementRelativeGeometry.h"
#include "plexa_model/grid/GridPoint.h"
#include "plexa_model/grid/GridPort.h"
#include "plexa_model/grid/GridRect.h"
#include "plexa_model/grid/GridRectEdge.h"
#include "plexa_model/grid/GridSize.h"
#include "plexa_model/grid/GridTransformAtomicFunctions.h"
#include "records/values/Record.h"
#include "toolwerk/IdentifierOf.h"

namespace plexa_model {

// Where a relationship end may be offered while the user draws or reattaches one: an edge
// anchor, or the element's centre, which stands for a dynamic attachment.
class ElementInteractiveAnchor {
 public:
  static constexpr std::string_view debugTypeName = "ElementInteractiveAnchor";

  struct Edge {
    ElementAnchor anchor;
    bool operator==(const Edge&) const = default;
  };
  struct Center {
    bool operator==(const Center&) const = default;
  };

  static ElementInteractiveAnchor edge(ElementAnchor anchor) { return ElementInteractiveAnchor(Edge{anchor}); }
  static ElementInteractiveAnchor center() { return ElementInteractiveAnchor(Center{}); }
  // `fixed` at an anchor gives that edge anchor, `dynamic` the centre.
  static ElementInteractiveAnchor forAttachmentKind(const AttachmentKind& kind);

  bool isEdge() const { return std::holds_alternative<Edge>(case_); }
  bool isCenter() const { return std::holds_alternative<Center>(case_); }
  template <class C>
  bool is() const {
    return std::holds_alternative<C>(case_);
  }
  std::optional<ElementAnchor> anchor() const {
    if (const Edge* edgeCase = std::get_if<Edge>(&case_)) return edgeCase->anchor;
    return std::nullopt;
  }
  template <class Visitor>
  decltype(auto) visit(Visitor&& visitor) const {
    return std::visit(std::forward<Visitor>(visitor), case_);
  }

  // The inverse of forAttachmentKind.
  AttachmentKind attachmentKind() const;

  bool operator==(const ElementInteractiveAnchor&) const = default;

  std::string_view caseName() const { return isEdge() ? "edge" : "center"; }
  std::string debugDescription() const;

 private:
  using Case = std::variant<Edge, Center>;
  explicit ElementInteractiveAnchor(Case value) : case_(value) {}
  Case case_;
};

// An anchor of one particular element.
struct ElementAnchorPointer {
  static constexpr std::string_view debugTypeName = "ElementAnchorPointer";

  toolwerk::IdentifierOf<Element> elementIdentifier;
  ElementAnchor anchor;

  bool operator==(const ElementAnchorPointer&) const = default;
  std::string debugDescription() const;
};

// An interactive anchor of one particular element.
struct ElementInteractiveAnchorPointer {
  static constexpr std::string_view debugTypeName = "ElementInteractiveAnchorPointer";

  toolwerk::IdentifierOf<Element> elementIdentifier;
  ElementInteractiveAnchor interactiveAnchor;

  bool operator==(const ElementInteractiveAnchorPointer&) const = default;
  std::string debugDescription() const;
};

// Where an element lies (its frame in whole units) and how far its caption area stays from the
// frame (half units). Not checked on construction: the sizing rules say what is acceptable.
// Half-unit middles are brought to the grid towards negative infinity, also at negative
// coordinates, so an odd length puts a middle half a unit left of or above the true one.
struct ElementGeometry {
  static constexpr std::string_view debugTypeName = "ElementGeometry";

  GridRect frame;
  SubGridSize captionInset;

  ElementGeometry(GridRect frame, SubGridSize captionInset) : frame(frame), captionInset(captionInset) {}
  ElementGeometry(GridPoint origin, const ElementRelativeGeometry& relativeGeometry)
      : frame(origin, relativeGeometry.size), captionInset(relativeGeometry.captionInset) {}
  // Half the size is taken off the centre, each half truncated toward zero.
  static ElementGeometry fromCenter(GridPoint center, const ElementRelativeGeometry& relativeGeometry);

  ElementRelativeGeometry relativeGeometry() const { return ElementRelativeGeometry(frame.size, captionInset); }

  // The middle of the anchor's edge.
  GridPoint pointForAnchor(ElementAnchor anchor) const;
  // The anchor point, facing out of or into the frame.
  GridPort portForAnchor(ElementAnchor anchor, GridRectEdgeDirection facingInDirection) const;
  // An edge anchor's point, or the frame's centre.
  GridPoint pointForInteractiveAnchor(const ElementInteractiveAnchor& interactiveAnchor) const;

  // The frame is the bounding rectangle of its two mapped corners; the caption inset stays as it
  // is, also when the axes swap.
  ElementGeometry atomicallyTransformed(const GridTransformAtomicFunctions& functions) const;

  bool operator==(const ElementGeometry&) const = default;
  std::string debugDescription() const;

  // "frame" and "captionInset", both required.
  records::Record makeRecord() const;
  static ElementGeometry fromRecord(const records::Record& record);
};

}  // namespace plexa_model

template <>
struct std::hash<plexa_model::ElementInteractiveAnchor> {
  std::size_t operator()(const plexa_model::ElementInteractiveAnchor& anchor) const noexcept {
    toolwerk::Hasher hasher;
    hasher.combine(anchor.isEdge());
    if (std::optional<plexa_model::ElementAnchor> edgeAnchor = anchor.anchor()) hasher.combine(*edgeAnchor);
    return hasher.finalize();
  }
};

template <>
struct std::hash<plexa_model::ElementAnchorPointer> {
  std::size_t operator()(const plexa_model::ElementAnchorPointer& pointer) const noexcept {
    return toolwerk::Hasher().combine(pointer.elementIdentifier).combine(pointer.anchor).finalize();
  }
};

template <>
struct std::hash<plexa_model::ElementInteractiveAnchorPointer> {
  std::size_t operator()(const plexa_model::ElementInteractiveAnchorPointer& pointer) const noexcept {
    return toolwerk::Hasher().combine(pointer.elementIdentifier).combine(pointer.interactiveAnchor).finalize();
  }
};
