#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "plexa_model/diagram/Relationship.h"
#include "plexa_model/diagram/RelationshipLabel.h"
#include "toolwerk/IdentifierOf.h"
#include "vellox/geometry/Size.h"
#include "vellox/scene/CustomComponent.h"

namespace plexa_core {

// What a hit test on a label of the diagram reports: the label and the relationship it belongs to.
struct RelationshipLabelHitArea {
  toolwerk::IdentifierOf<plexa_model::Relationship> relationshipIdentifier;
  toolwerk::IdentifierOf<plexa_model::RelationshipLabel> labelIdentifier;

  bool operator==(const RelationshipLabelHitArea&) const = default;
  std::string debugDescription() const;
};

// What a hit test on the affordance of a label being inserted reports; its type is the answer.
struct RelationshipLabelInsertionHitArea {
  bool operator==(const RelationshipLabelInsertionHitArea&) const = default;
  std::string debugDescription() const;
};

// The hit area a label drawing carries: a label's, or the insertion affordance's.
using RelationshipLabelAnyHitArea = std::variant<RelationshipLabelHitArea, RelationshipLabelInsertionHitArea>;

// The label frame grown by 3d on every side: the same rectangle as the label's background.
class RelationshipLabelHitAreaComponentLayout {
 public:
  explicit RelationshipLabelHitAreaComponentLayout(const vellox::Size& size) : size_(size) {}

  const vellox::Size& size() const { return size_; }
  bool operator==(const RelationshipLabelHitAreaComponentLayout&) const = default;

 private:
  vellox::Size size_;
};

// Draws nothing; hit tests inside report the hit area.
class RelationshipLabelHitAreaComponent : public vellox::CustomComponentOf<RelationshipLabelHitAreaComponent> {
 public:
  static constexpr std::string_view debugTypeName = "RelationshipLabelHitAreaComponent";

  RelationshipLabelHitAreaComponent(RelationshipLabelHitAreaComponentLayout layout, RelationshipLabelAnyHitArea hitArea);

  const RelationshipLabelHitAreaComponentLayout& layout() const { return layout_; }
  const RelationshipLabelAnyHitArea& hitArea() const { return hitArea_; }

 private:
  RelationshipLabelHitAreaComponentLayout layout_;
  RelationshipLabelAnyHitArea hitArea_;
};

}  // namespace plexa_core
