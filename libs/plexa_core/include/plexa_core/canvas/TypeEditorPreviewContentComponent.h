#pragma once

#include <memory>
#include <string_view>
#include <utility>
#include <variant>

#include "plexa_core/canvas/TypeEditorPreviewDimensions.h"
#include "plexa_core/services/ObjectStrings.h"
#include "plexa_core/store/DocumentStrings.h"
#include "plexa_model/diagram/Attachment.h"
#include "plexa_model/grid/GridPoint.h"
#include "plexa_model/themes/ThemeValues.h"
#include "plexa_model/types/ElementTypeAttributes.h"
#include "plexa_model/types/RelationshipTypeAttributes.h"
#include "vellox/scene/Color.h"
#include "vellox/scene/CustomComponent.h"
#include "vellox/scene/RelativeComponent.h"
#include "vellox/scene/TextMeasurer.h"

namespace plexa_core {

// What the type editor previews: one element type, one relationship type, or several types at
// once. No equality; the presenters hold it as an optional value.
class TypeEditorPreviewContent {
 public:
  struct ElementType {
    plexa_model::ElementTypeAttributes attributes;
  };
  struct RelationshipType {
    plexa_model::RelationshipTypeAttributes attributes;
  };
  struct MultipleSelection {};

  static TypeEditorPreviewContent elementType(plexa_model::ElementTypeAttributes attributes) {
    return TypeEditorPreviewContent(ElementType{std::move(attributes)});
  }
  static TypeEditorPreviewContent relationshipType(plexa_model::RelationshipTypeAttributes attributes) {
    return TypeEditorPreviewContent(RelationshipType{std::move(attributes)});
  }
  static TypeEditorPreviewContent multipleSelection() { return TypeEditorPreviewContent(MultipleSelection{}); }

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

 private:
  using Case = std::variant<ElementType, RelationshipType, MultipleSelection>;
  explicit TypeEditorPreviewContent(Case value) : case_(std::move(value)) {}
  Case case_;
};

// The texts the preview draws: the sample element's caption and the sample label from the
// object strings, the multiple-selection text from the label strings.
struct TypeEditorPreviewStrings {
  ObjectStrings objectStrings;
  TypeEditorPreviewLabelStrings labelStrings;

  bool operator==(const TypeEditorPreviewStrings&) const = default;
};

// The preview's content in a box centred on the content's origin, so the application can centre
// the box over the strip and the origin falls on the strip's central dot. The box is as wide as
// the drawing needs on both sides of the origin and at most `maxHeight` high: the drawing's top
// and bottom beyond that are cut off equally. With debug outlines on, a red outline of the box
// lies under a half-transparent blue outline of the drawing, both over the content.
class TypeEditorPreviewContentComponent : public vellox::CustomComponentOf<TypeEditorPreviewContentComponent> {
 public:
  static constexpr std::string_view debugTypeName = "TypeEditorPreviewContentComponent";

  static const vellox::Color& enclosingDebugRectColor();
  static const vellox::Color& alignmentDebugRectColor();

  // `innerComponent` is the drawing at the origin of its frame in the content's coordinates.
  TypeEditorPreviewContentComponent(vellox::AbsoluteComponent innerComponent, float maxHeight, bool showDebugRects);

  const vellox::AbsoluteComponent& innerComponent() const { return innerComponent_; }
  float maxHeight() const { return maxHeight_; }
  bool showDebugRects() const { return showDebugRects_; }

 private:
  vellox::AbsoluteComponent innerComponent_;
  float maxHeight_;
  bool showDebugRects_;
};

// Draws one preview content, laid out at zoom factor 1.0 with one grid unit per dot spacing,
// whatever the zoom of any open document. Immutable; every call computes its drawing anew.
class TypeEditorPreviewContentComponentBuilder {
 public:
  TypeEditorPreviewContentComponentBuilder(TypeEditorPreviewStrings strings, TypeEditorPreviewDimensions dimensions,
                                           plexa_model::ThemeValues themeValues,
                                           std::shared_ptr<const vellox::TextMeasurer> textMeasurer);

  // The sample relationship's elements: the source below left of the centre, the target above
  // right; the relationship leaves the source's top edge and enters the target's bottom edge.
  static const plexa_model::GridPoint& relationshipPreviewSourceElementCenter();
  static const plexa_model::GridPoint& relationshipPreviewTargetElementCenter();
  static const plexa_model::ElementAnchor& relationshipPreviewSourceElementAnchor();
  static const plexa_model::ElementAnchor& relationshipPreviewTargetElementAnchor();
  static constexpr plexa_model::ElementShape relationshipPreviewElementShape = plexa_model::ElementShape::rect;

  TypeEditorPreviewContentComponent makeComponent(const TypeEditorPreviewContent& content, bool showDebugRects) const;

  const TypeEditorPreviewStrings& strings() const { return strings_; }
  const TypeEditorPreviewDimensions& dimensions() const { return dimensions_; }
  const plexa_model::ThemeValues& themeValues() const { return themeValues_; }

 private:
  vellox::AbsoluteComponent makeElementTypeInnerComponent(const plexa_model::ElementTypeAttributes& attributes) const;
  vellox::AbsoluteComponent makeRelationshipTypeInnerComponent(
      const plexa_model::RelationshipTypeAttributes& attributes) const;
  vellox::AbsoluteComponent makeMultipleSelectionInnerComponent() const;

  TypeEditorPreviewStrings strings_;
  TypeEditorPreviewDimensions dimensions_;
  plexa_model::ThemeValues themeValues_;
  std::shared_ptr<const vellox::TextMeasurer> textMeasurer_;
};

}  // namespace plexa_core
