#include "vellox/scene/FillStyle.h"

namespace vellox {

std::string defaultTextForm(const LinearGradient& gradient, TextNesting nesting) {
  return DefaultTextForm::record("LinearGradient", nesting)
      .add("orientation", gradient.orientation())
      .add("startColor", gradient.startColor())
      .add("endColor", gradient.endColor())
      .build();
}

std::string_view Shading::caseName() const {
  static constexpr std::string_view names[] = {"color", "gradient"};
  return names[caseIndex()];
}

std::string defaultTextForm(const Shading& shading, TextNesting nesting) {
  auto form = DefaultTextForm::enumCase("Shading", shading.caseName(), nesting);
  shading.visit([&](const auto& payload) { form.add(payload); });
  return form.build();
}

std::string defaultTextForm(const FillStyle& style, TextNesting nesting) {
  return DefaultTextForm::record("FillStyle", nesting)
      .add("shading", style.shading())
      .add("fillRule", style.fillRule())
      .build();
}

}  // namespace vellox
