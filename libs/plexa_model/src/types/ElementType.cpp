#include "plexa_model/types/ElementType.h"

#include "plexa_model/diagram/ElementSizingRule.h"

namespace plexa_model {

GridScalar ElementType::sizingStep() const { return ElementSizingRule::forShape(attributes().shape).sizingStep(); }

}  // namespace plexa_model
