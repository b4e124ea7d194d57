#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "plexa_model/diagram/Element.h"
#include "toolwerk/IdentifierOf.h"

namespace plexa_core {

// What the debug settings ask of a caption.
struct ElementCaptionDebugAppearance {
  // The editable caption text is drawn with the debug text look.
  bool textHasDebugAppearance = false;
  // The caption's geometry overlay is laid out and drawn.
  bool showsGeometryOverlay = false;

  bool operator==(const ElementCaptionDebugAppearance&) const = default;
};

struct ElementCaptionAppearance {
  // The element takes part in a relationship attachment in progress; never in previews.
  bool isDimmed = false;
  ElementCaptionDebugAppearance debugAppearance;

  bool operator==(const ElementCaptionAppearance&) const = default;
};

// What a caption shows: the caption of an element of the diagram, or one of the cases of the
// typed previews.
class ElementCaptionDescriptor {
 public:
  static constexpr std::string_view debugTypeName = "ElementCaptionDescriptor";

  struct Existing {
    toolwerk::IdentifierOf<plexa_model::Element> elementIdentifier;
    plexa_model::ElementCaption caption;
    std::string placeholderString;
    bool isEditing;
    bool operator==(const Existing&) const = default;
  };
  struct PreviewPlaceholder {
    std::string placeholderString;
    bool operator==(const PreviewPlaceholder&) const = default;
  };
  struct PreviewSample {
    std::string previewString;
    bool operator==(const PreviewSample&) const = default;
  };
  struct PreviewDuplicated {
    plexa_model::ElementCaption caption;
    std::string placeholderString;
    bool operator==(const PreviewDuplicated&) const = default;
  };

  static ElementCaptionDescriptor existing(toolwerk::IdentifierOf<plexa_model::Element> elementIdentifier,
                                           plexa_model::ElementCaption caption, std::string placeholderString,
                                           bool isEditing) {
    return ElementCaptionDescriptor(
        Existing{std::move(elementIdentifier), std::move(caption), std::move(placeholderString), isEditing});
  }
  static ElementCaptionDescriptor previewPlaceholder(std::string placeholderString) {
    return ElementCaptionDescriptor(PreviewPlaceholder{std::move(placeholderString)});
  }
  static ElementCaptionDescriptor previewSample(std::string previewString) {
    return ElementCaptionDescriptor(PreviewSample{std::move(previewString)});
  }
  static ElementCaptionDescriptor previewDuplicated(plexa_model::ElementCaption caption, std::string placeholderString) {
    return ElementCaptionDescriptor(PreviewDuplicated{std::move(caption), std::move(placeholderString)});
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

  bool operator==(const ElementCaptionDescriptor&) const = default;

 private:
  using Case = std::variant<Existing, PreviewPlaceholder, PreviewSample, PreviewDuplicated>;
  explicit ElementCaptionDescriptor(Case value) : case_(std::move(value)) {}
  Case case_;
};

}  // namespace plexa_core
