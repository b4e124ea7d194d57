#pragma once

#include <optional>
#include <string>
#include <variant>

#include "plexa_model/diagram/Element.h"
#include "plexa_model/diagram/ElementRelativeGeometry.h"
#include "plexa_model/diagram/ElementSizingRule.h"
#include "plexa_model/types/ElementTypeAttributes.h"

namespace plexa_model {

// What a prober is asked to fit: the caption, set in the style of the type's attributes.
struct ElementLayoutSpecification {
  ElementCaption caption;
  ElementTypeAttributes typeAttributes;

  ElementLayoutSpecification(ElementCaption caption, ElementTypeAttributes typeAttributes)
      : caption(std::move(caption)), typeAttributes(std::move(typeAttributes)) {}
  static ElementLayoutSpecification forCaptionPlaceholder(std::string string, ElementTypeAttributes typeAttributes) {
    return ElementLayoutSpecification(ElementCaption(std::move(string)), std::move(typeAttributes));
  }
};

// Measures captions for the model, which cannot measure text itself; supplied by the layer that
// renders elements. Answers must be stable for equal arguments.
class ElementGeometryProbing {
 public:
  virtual ~ElementGeometryProbing() = default;
  // Whether the caption fits into the geometry's caption area.
  virtual bool fitsElement(const ElementLayoutSpecification& specification,
                           const ElementRelativeGeometry& geometry) = 0;
};

// Searches the admissible geometries of a sizing rule for the first one whose caption area the
// prober accepts. Holds the prober only for the computation.
class ElementRelativeGeometryComputationAlgorithm {
 public:
  // A caption that fits nowhere would make the search grow forever; it stops at this height and
  // gives the largest geometry it tried.
  static constexpr std::int64_t maxSearchHeight = 200;

  struct StartGeometryDescriptor {
    std::variant<ElementRelativeGeometry, GridScalar> start;
    static StartGeometryDescriptor geometry(ElementRelativeGeometry geometry) { return {geometry}; }
    static StartGeometryDescriptor minGeometryForWidth(GridScalar width) { return {width}; }
  };

  explicit ElementRelativeGeometryComputationAlgorithm(ElementGeometryProbing& geometryProber)
      : geometryProber_(geometryProber) {}

  // Stops the program when it must grow from a geometry the rule does not admit, or beyond the
  // rule's widths.
  ElementRelativeGeometry computeGeometry(const StartGeometryDescriptor& start, const ElementSizingRule& sizingRule,
                                          const ElementLayoutSpecification& specification) const;

  // The next smaller geometry worth probing after a caption edit, if any.
  static std::optional<ElementRelativeGeometry> computeShrinkCandidate(const ElementRelativeGeometry& geometry,
                                                                       const ElementSizingRule& sizingRule);

 private:
  ElementGeometryProbing& geometryProber_;
};

}  // namespace plexa_model
