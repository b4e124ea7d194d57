#include "plexa_core/canvas/ElementTypedPreviewDescriptor.h"

#include "plexa_model/diagram/ElementInitialGeometry.h"
#include "toolwerk/FatalError.h"

namespace plexa_core {

namespace {

// The centre and caption the model sizes a new element of the previewed type for.
struct ElementTypedPreviewInitialInputs {
  plexa_model::GridPoint centerPoint;
  plexa_model::ElementCaption caption;
};

}  // namespace

const plexa_model::ElementTypeAttributes& ElementTypedPreviewDescriptor::typeAttributes() const {
  return std::visit([](const auto& value) -> const plexa_model::ElementTypeAttributes& { return value.typeAttributes; },
                    case_);
}

std::string_view ElementTypedPreviewDescriptor::caseName() const {
  struct Names {
    std::string_view operator()(const CanvasDragInsertion&) const { return "canvasDragInsertion"; }
    std::string_view operator()(const CanvasDragDuplication&) const { return "canvasDragDuplication"; }
    std::string_view operator()(const CanvasSelectedType&) const { return "canvasSelectedType"; }
    std::string_view operator()(const CanvasEditedType&) const { return "canvasEditedType"; }
    std::string_view operator()(const TypeEditor&) const { return "typeEditor"; }
  };
  return std::visit(Names{}, case_);
}

std::optional<plexa_model::ElementGeometry> ElementTypedPreviewDescriptor::existingGeometry() const {
  if (const auto* duplication = std::get_if<CanvasDragDuplication>(&case_))
    if (const auto* existing = duplication->geometrySpecification.getIf<ElementTypedPreviewDuplicationGeometrySpecification::Existing>())
      return existing->geometry;
  return std::nullopt;
}

plexa_model::ElementGeometry ElementTypedPreviewDescriptor::computeInitialGeometry(
    plexa_model::ElementGeometryProbing& geometryProber) const {
  struct Inputs {
    ElementTypedPreviewInitialInputs operator()(const CanvasDragInsertion& value) const {
      return {value.centerPoint, plexa_model::ElementCaption::empty()};
    }
    ElementTypedPreviewInitialInputs operator()(const CanvasDragDuplication& value) const {
      const auto* initial =
          value.geometrySpecification.getIf<ElementTypedPreviewDuplicationGeometrySpecification::Initial>();
      if (initial == nullptr) toolwerk::fatalError__impossibleCase();
      return {initial->centerPoint, value.caption};
    }
    ElementTypedPreviewInitialInputs operator()(const CanvasSelectedType& value) const {
      return {value.centerPoint, plexa_model::ElementCaption::empty()};
    }
    ElementTypedPreviewInitialInputs operator()(const CanvasEditedType& value) const {
      return {value.centerPoint, plexa_model::ElementCaption(value.captionPreviewString)};
    }
    ElementTypedPreviewInitialInputs operator()(const TypeEditor& value) const {
      return {value.centerPoint, plexa_model::ElementCaption(value.captionPreviewString)};
    }
  };
  const ElementTypedPreviewInitialInputs inputs = std::visit(Inputs{}, case_);
  return plexa_model::computeInitialElementGeometry(typeAttributes(), inputs.centerPoint, inputs.caption, geometryProber);
}

}  // namespace plexa_core
