#include "vellox/scene/StrokeStyle.h"

#include "toolwerk/DebugDescription.h"

namespace vellox {

std::string_view toString(LineCap cap) {
  switch (cap) {
    case LineCap::butt: return "butt";
    case LineCap::round: return "round";
    case LineCap::square: return "square";
  }
  return {};
}

std::string_view LineJoin::caseName() const {
  static constexpr std::string_view names[] = {"miter", "round", "bevel"};
  return names[caseIndex()];
}

std::string LineJoin::debugDescription() const {
  toolwerk::DebugDescriptionBuilder builder;
  builder.addLabelComponentEnumCaseFor(*this);
  if (const auto* miter = getIf<Miter>()) builder.addBodyComponent("limit", miter->limit);
  return builder.build();
}

std::string LineDashPattern::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponentTypeIdentifierFor(*this)
      .addBodyComponent("lengths", lengths_)
      .addBodyComponent("phase", phase_)
      .build();
}

std::string defaultTextForm(const StrokeStyle& style, TextNesting nesting) {
  return DefaultTextForm::record("StrokeStyle", nesting)
      .add("color", style.color())
      .add("lineWidth", style.lineWidth())
      .add("lineCap", style.lineCap())
      .add("lineJoin", style.lineJoin())
      .add("dashPattern", style.dashPattern())
      .build();
}

}  // namespace vellox
