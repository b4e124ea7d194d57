#pragma once

#include <string>
#include <string_view>

#include "vellox/geometry/Path.h"
#include "vellox/geometry/Shape.h"
#include "vellox/geometry/Translatable.h"
#include "vellox/scene/TaggedUnion.h"

namespace vellox {

// An outline that is either a free path or a closed shape.
class Figure : public TaggedUnion<Path, Shape>, public TranslatableDefaults<Figure> {
 public:
  static Figure path(const Path& value) { return Figure(value); }
  static Figure shape(const Shape& value) { return Figure(value); }

  std::string_view caseName() const { return caseIndex() == 0 ? "path" : "shape"; }

  Rect boundingRect() const;
  Figure translated(const Vector& v) const;
  // The case name, then the payload's text in parentheses.
  std::string debugDescription() const;

 private:
  template <class Payload>
  explicit Figure(const Payload& payload) : TaggedUnion(payload) {}
};

}  // namespace vellox
