#pragma once

#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "plexa_core/canvas/ElementGeometryProber.h"
#include "plexa_model/diagram/Element.h"
#include "plexa_model/diagram/ElementGeometry.h"
#include "plexa_model/grid/GridPoint.h"
#include "plexa_model/types/ElementTypeAttributes.h"

// What a typed element preview shows: an element that is not (yet) in the diagram, drawn from
// its type's attributes. Plain values without equality: previews are compared by what they
// lay out and draw, never by the descriptors they were made from.

namespace plexa_core {

// Where a duplicate dragged out of the canvas is shown.
class ElementTypedPreviewDuplicationGeometrySpecification {
 public:
  // Exactly the geometry of the element being duplicated.
  struct Existing {
    plexa_model::ElementGeometry geometry;
  };
  // The initial geometry of the type for the duplicated caption, centred at the point.
  struct Initial {
    plexa_model::GridPoint centerPoint;
  };

  static ElementTypedPreviewDuplicationGeometrySpecification existing(plexa_model::ElementGeometry geometry) {
    return ElementTypedPreviewDuplicationGeometrySpecification(Existing{std::move(geometry)});
  }
  static ElementTypedPreviewDuplicationGeometrySpecification initial(plexa_model::GridPoint centerPoint) {
    return ElementTypedPreviewDuplicationGeometrySpecification(Initial{centerPoint});
  }

  template <class Case>
  bool is() const {
    return std::holds_alternative<Case>(case_);
  }
  template <class Case>
  const Case* getIf() const {
    return std::get_if<Case>(&case_);
  }

 private:
  using Case = std::variant<Existing, Initial>;
  explicit ElementTypedPreviewDuplicationGeometrySpecification(Case value) : case_(std::move(value)) {}
  Case case_;
};

class ElementTypedPreviewDescriptor {
 public:
  // A new element of a type dragged onto the canvas.
  struct CanvasDragInsertion {
    plexa_model::GridPoint centerPoint;
    plexa_model::ElementTypeAttributes typeAttributes;
    std::string captionPlaceholderString;
  };
  // An element of the diagram duplicated by dragging.
  struct CanvasDragDuplication {
    ElementTypedPreviewDuplicationGeometrySpecification geometrySpecification;
    plexa_model::ElementTypeAttributes typeAttributes;
    plexa_model::ElementCaption caption;
    std::string captionPlaceholderString;
  };
  // A new element of a type the user has picked.
  struct CanvasSelectedType {
    plexa_model::GridPoint centerPoint;
    plexa_model::ElementTypeAttributes typeAttributes;
    std::string captionPlaceholderString;
  };
  // A new element of a type whose values are being edited.
  struct CanvasEditedType {
    plexa_model::GridPoint centerPoint;
    plexa_model::ElementTypeAttributes typeAttributes;
    std::string captionPreviewString;
  };
  // The type editor's sample element.
  struct TypeEditor {
    plexa_model::GridPoint centerPoint;
    plexa_model::ElementTypeAttributes typeAttributes;
    std::string captionPreviewString;
  };

  static ElementTypedPreviewDescriptor canvasDragInsertion(plexa_model::GridPoint centerPoint,
                                                           plexa_model::ElementTypeAttributes typeAttributes,
                                                           std::string captionPlaceholderString) {
    return ElementTypedPreviewDescriptor(
        CanvasDragInsertion{centerPoint, std::move(typeAttributes), std::move(captionPlaceholderString)});
  }
  static ElementTypedPreviewDescriptor canvasDragDuplication(
      ElementTypedPreviewDuplicationGeometrySpecification geometrySpecification,
      plexa_model::ElementTypeAttributes typeAttributes, plexa_model::ElementCaption caption,
      std::string captionPlaceholderString) {
    return ElementTypedPreviewDescriptor(CanvasDragDuplication{std::move(geometrySpecification), std::move(typeAttributes),
                                                               std::move(caption), std::move(captionPlaceholderString)});
  }
  static ElementTypedPreviewDescriptor canvasSelectedType(plexa_model::GridPoint centerPoint,
                                                          plexa_model::ElementTypeAttributes typeAttributes,
                                                          std::string captionPlaceholderString) {
    return ElementTypedPreviewDescriptor(
        CanvasSelectedType{centerPoint, std::move(typeAttributes), std::move(captionPlaceholderString)});
  }
  static ElementTypedPreviewDescriptor canvasEditedType(plexa_model::GridPoint centerPoint,
                                                        plexa_model::ElementTypeAttributes typeAttributes,
                                                        std::string captionPreviewString) {
    return ElementTypedPreviewDescriptor(
        CanvasEditedType{centerPoint, std::move(typeAttributes), std::move(captionPreviewString)});
  }
  static ElementTypedPreviewDescriptor typeEditor(plexa_model::GridPoint centerPoint,
                                                  plexa_model::ElementTypeAttributes typeAttributes,
                                                  std::string captionPreviewString) {
    return ElementTypedPreviewDescriptor(
        TypeEditor{centerPoint, std::move(typeAttributes), std::move(captionPreviewString)});
  }

  template <class Case>
  bool is() const {
    return std::holds_alternative<Case>(case_);
  }
  template <class Case>
  const Case* getIf() const {
    return std::get_if<Case>(&case_);
  }
  template <class Visitor>
  decltype(auto) visit(Visitor&& visitor) const {
    return std::visit(std::forward<Visitor>(visitor), case_);
  }

  // Every case carries them.
  const plexa_model::ElementTypeAttributes& typeAttributes() const;
  // canvasDragInsertion, canvasDragDuplication, ...: for debug text and test traces.
  std::string_view caseName() const;

  // The grid frame and caption inset the preview draws. `provideGeometryProber` is called at
  // most once, and only when an initial geometry is computed: a duplicate that keeps its
  // geometry measures nothing. Placeholder strings never enter the geometry: placeholder cases
  // are sized for an empty caption.
  template <class ProvideGeometryProber>
    requires std::invocable<ProvideGeometryProber&> &&
             std::same_as<std::invoke_result_t<ProvideGeometryProber&>, ElementGeometryProber>
  plexa_model::ElementGeometry computeGeometry(ProvideGeometryProber&& provideGeometryProber) const {
    if (const std::optional<plexa_model::ElementGeometry> existing = existingGeometry()) return *existing;
    ElementGeometryProber prober = provideGeometryProber();
    return computeInitialGeometry(prober);
  }

 private:
  using Case = std::variant<CanvasDragInsertion, CanvasDragDuplication, CanvasSelectedType, CanvasEditedType, TypeEditor>;
  explicit ElementTypedPreviewDescriptor(Case value) : case_(std::move(value)) {}

  // Only a duplicate with an existing geometry has one.
  std::optional<plexa_model::ElementGeometry> existingGeometry() const;
  // Every other case: the model's initial geometry for the case's centre and caption.
  plexa_model::ElementGeometry computeInitialGeometry(plexa_model::ElementGeometryProbing& geometryProber) const;

  Case case_;
};

}  // namespace plexa_core
