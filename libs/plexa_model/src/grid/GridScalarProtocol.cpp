#include "plexa_model/grid/GridScalarProtocol.h"

#include <string>

#include "toolwerk/FatalError.h"

namespace plexa_model::gridarithmetic {

void stopOnOverflow() { toolwerk::fatalError("Arithmetic overflow"); }
void stopOnDivisionByZero() { toolwerk::fatalError("Division by zero"); }
void stopOnDivisionOverflow() { toolwerk::fatalError("Division results in an overflow"); }
void stopOnRemainderByZero() { toolwerk::fatalError("Division by zero in remainder operation"); }
void stopOnRemainderOverflow() { toolwerk::fatalError("Division results in an overflow in remainder operation"); }
void stopOnIntegerConversion() { toolwerk::fatalError("Not enough bits to represent the passed value"); }

void stopOnFloatingPointConversion(std::string_view floatingPointTypeName) {
  std::string message(floatingPointTypeName);
  message += " value cannot be converted to std::int64_t because it is outside the representable range";
  toolwerk::fatalError(message);
}

}  // namespace plexa_model::gridarithmetic
