#include "plexa_model/format/ShapeAndHeadMigrations.h"

#include <cstdint>
#include <optional>

#include "ObjectArrayWalk.h"
#include "plexa_model/types/ElementTypeAttributes.h"

namespace plexa_model {

namespace {

using records::Record;
using records::RecordPath;

std::optional<ElementShape> renumberedShape(std::int64_t oldNumber) {
  switch (oldNumber) {
    case 2: return ElementShape::ellipse;
    case 3: return ElementShape::diamond;
    case 4: return ElementShape::pill;
    default: return std::nullopt;
  }
}

}  // namespace

void V22_ElementShapesExtensionMigration::migrate(Record&) {}

void V23_ElementPillShapeMigration::migrate(Record& rootRecord) {
  static const RecordPath elementTypesPath{"diagram", "elementTypes"};
  static const RecordPath shapePath{"attributes", "shape"};
  mutateEachObject(rootRecord, elementTypesPath, shapePath, [](Record& shape) {
    if (std::optional<ElementShape> renumbered = renumberedShape(shape.intValue())) shape = records::makeRecord(*renumbered);
  });
}

void V24_RelationshipHeadsExtensionMigration::migrate(Record&) {}

}  // namespace plexa_model
