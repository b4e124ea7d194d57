#include "vellox/scene/DefaultTextForm.h"

#include <gtest/gtest.h>

#include "vellox/scene/Color.h"
#include "vellox/scene/FillRule.h"

namespace vellox {
namespace {

// A record without a debug text of its own, holding values of every kind.
struct Sample {
  std::string name;
  std::optional<float> weight;
  FillRule rule;
  Color color;
};

std::string defaultTextForm(const Sample& sample, TextNesting nesting) {
  return DefaultTextForm::record("Sample", nesting)
      .add("name", sample.name)
      .add("weight", sample.weight)
      .add("rule", sample.rule)
      .add("color", sample.color)
      .build();
}

TEST(DefaultTextForm, RecordsEnumerationsAndNesting) {
  Sample sample{"a \"b\"", 2.0f, FillRule::nonZero, Color::white};
  struct Case {
    std::string text;
    std::string expected;
  };
  const Case cases[] = {
      {valueText(sample),
       "Sample(name: \"a \\\"b\\\"\", weight: Optional(2.0), rule: Vellox.FillRule.nonZero, "
       "color: (red=1.0, green=1.0, blue=1.0, alpha=1.0))"},
      {nestedText(Sample{"", std::nullopt, FillRule::evenOdd, Color::clear}),
       "Vellox.Sample(name: \"\", weight: nil, rule: Vellox.FillRule.evenOdd, "
       "color: (red=0.0, green=0.0, blue=0.0, alpha=0.0))"},
      {valueText(FillRule::evenOdd), "evenOdd"},
      {nestedText(FillRule::evenOdd), "Vellox.FillRule.evenOdd"},
      {nestedText(std::vector<FillRule>{FillRule::evenOdd, FillRule::nonZero}),
       "[Vellox.FillRule.evenOdd, Vellox.FillRule.nonZero]"},
      {valueText(std::optional<FillRule>()), "nil"},
      {DefaultTextForm::enumCase("Mask", "shape", TextNesting::topLevel).addText({}, "S").build(), "shape(S)"},
      {DefaultTextForm::enumCase("Mask", "shape", TextNesting::nested).addText({}, "S").build(),
       "Vellox.Mask.shape(S)"},
      {DefaultTextForm::enumCase("Pair", "two", TextNesting::nested).add("x", 1).add(2.5).build(),
       "Vellox.Pair.two(x: 1, 2.5)"},
      {DefaultTextForm::record("Empty", TextNesting::topLevel).build(), "Empty()"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.text, c.expected);
}

}  // namespace
}  // namespace vellox
