#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "plexa_model/diagram/RelationshipLabel.h"
#include "plexa_model/diagram/RelationshipLabelGeometry.h"
#include "vellox/scene/TaggedUnion.h"

// What label a typed relationship preview shows: a sample text, or the label of a relationship
// being duplicated. The relationship previews lay them out with the label body.

namespace plexa_core {

namespace relationship_label_duplication_geometry_cases {
// The duplicated label keeps exactly this geometry.
struct Existing {
  plexa_model::RelationshipLabelGeometry geometry;
  bool operator==(const Existing&) const = default;
};
// It gets the geometry of a new label on the previewed route.
struct Initial {
  bool operator==(const Initial&) const = default;
};
}  // namespace relationship_label_duplication_geometry_cases

class RelationshipLabelDuplicationGeometrySpecification
    : public vellox::TaggedUnion<relationship_label_duplication_geometry_cases::Existing,
                                 relationship_label_duplication_geometry_cases::Initial> {
 public:
  using Existing = relationship_label_duplication_geometry_cases::Existing;
  using Initial = relationship_label_duplication_geometry_cases::Initial;

  static RelationshipLabelDuplicationGeometrySpecification existing(plexa_model::RelationshipLabelGeometry geometry) {
    return RelationshipLabelDuplicationGeometrySpecification(Existing{geometry});
  }
  static RelationshipLabelDuplicationGeometrySpecification initial() {
    return RelationshipLabelDuplicationGeometrySpecification(Initial{});
  }

  bool operator==(const RelationshipLabelDuplicationGeometrySpecification&) const = default;

 private:
  using TaggedUnion::TaggedUnion;
};

struct RelationshipLabelDuplicationPreviewDescriptor {
  RelationshipLabelDuplicationGeometrySpecification geometrySpecification;
  plexa_model::RelationshipLabelCaption caption;

  bool operator==(const RelationshipLabelDuplicationPreviewDescriptor&) const = default;
};

namespace relationship_label_preview_cases {
struct Sample {
  std::string previewString;
  bool operator==(const Sample&) const = default;
};
struct Duplication {
  RelationshipLabelDuplicationPreviewDescriptor descriptor;
  bool operator==(const Duplication&) const = default;
};
}  // namespace relationship_label_preview_cases

class RelationshipLabelPreviewDescriptor
    : public vellox::TaggedUnion<relationship_label_preview_cases::Sample, relationship_label_preview_cases::Duplication> {
 public:
  using Sample = relationship_label_preview_cases::Sample;
  using Duplication = relationship_label_preview_cases::Duplication;

  static RelationshipLabelPreviewDescriptor sample(std::string previewString) {
    return RelationshipLabelPreviewDescriptor(Sample{std::move(previewString)});
  }
  static RelationshipLabelPreviewDescriptor duplication(RelationshipLabelDuplicationPreviewDescriptor descriptor) {
    return RelationshipLabelPreviewDescriptor(Duplication{std::move(descriptor)});
  }

  // For debug texts.
  std::string_view caseName() const { return is<Sample>() ? "sample" : "duplication"; }

  bool operator==(const RelationshipLabelPreviewDescriptor&) const = default;

 private:
  using TaggedUnion::TaggedUnion;
};

}  // namespace plexa_core
