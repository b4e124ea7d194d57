#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "plexa_core/canvas/CanvasObjectIdentifiers.h"
#include "plexa_core/canvas/DynamicColorableCanvasObject.h"
#include "plexa_core/canvas/ThemeableCanvasObject.h"
#include "plexa_core/test_support/FakeScalableCanvasObject.h"
#include "plexa_model/themes/Theme.h"
#include "vellox/scene/ComponentBuilders.h"
#include "vellox/scene/PrimitiveComponent.h"

namespace plexa_core {
namespace {

// The least object that adopts the colour interface; its square shows the selection colour of
// its theme's kind.
class InterfacesTestColorableObject final : public vellox::CanvasObject, public DynamicColorableCanvasObject {
 public:
  InterfacesTestColorableObject(std::string identifier, std::shared_ptr<const plexa_model::ThemeValues> themeValues,
                                std::shared_ptr<const DynamicColorSet> dynamicColorSet)
      : identifier_(std::move(identifier)),
        themeValues_(std::move(themeValues)),
        dynamicColorSet_(std::move(dynamicColorSet)) {}

  const vellox::CanvasObjectIdentifier& identifier() const override { return identifier_; }
  vellox::AbsoluteComponent provideComponent() const override {
    return vellox::AbsoluteComponent(
        vellox::Point::zero,
        vellox::rect(vellox::Size(1, 1), vellox::defaultShapeFillSpan,
                     vellox::FillStyle(dynamicColorSet_->colorsForTheme(themeValues_->kind).selectionColor,
                                       vellox::defaultFillRule),
                     std::nullopt));
  }

  const plexa_model::ThemeValues& themeValues() const override { return *themeValues_; }
  void setThemeValues(std::shared_ptr<const plexa_model::ThemeValues> themeValues) override {
    themeValues_ = std::move(themeValues);
  }
  vellox::AnyCanvasObject withThemeValues(std::shared_ptr<const plexa_model::ThemeValues> themeValues) const override {
    InterfacesTestColorableObject copy = *this;
    copy.setThemeValues(std::move(themeValues));
    return copy;
  }
  const DynamicColorSet& dynamicColorSet() const override { return *dynamicColorSet_; }
  void setDynamicColorSet(std::shared_ptr<const DynamicColorSet> dynamicColorSet) override {
    dynamicColorSet_ = std::move(dynamicColorSet);
  }
  vellox::AnyCanvasObject withDynamicColorSet(std::shared_ptr<const DynamicColorSet> dynamicColorSet) const override {
    InterfacesTestColorableObject copy = *this;
    copy.setDynamicColorSet(std::move(dynamicColorSet));
    return copy;
  }

  const std::shared_ptr<const DynamicColorSet>& sharedDynamicColorSet() const { return dynamicColorSet_; }
  const std::shared_ptr<const plexa_model::ThemeValues>& sharedThemeValues() const { return themeValues_; }

 private:
  vellox::CanvasObjectIdentifier identifier_;
  std::shared_ptr<const plexa_model::ThemeValues> themeValues_;
  std::shared_ptr<const DynamicColorSet> dynamicColorSet_;
};

TEST(CanvasObjectIdentifiers, FixedIdentifiersReadTheirTextsAndAreMadeOnce) {
  const std::pair<const vellox::CanvasObjectIdentifier& (*)(), const char*> cases[] = {
      {canvas_object_identifier::elementHoverMenu, "elementHoverMenu"},
      {canvas_object_identifier::elementAttachmentOverlay, "elementAttachmentOverlay"},
      {canvas_object_identifier::selectionRect, "selectionRect"},
      {canvas_object_identifier::relationshipHandle, "relationshipHandle"},
      {canvas_object_identifier::elementPreview, "elementPreview"},
      {canvas_object_identifier::relationshipPreview, "relationshipPreview"},
      {canvas_object_identifier::subDiagramPreview, "subDiagramPreview"},
  };
  for (const auto& [identifier, text] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(identifier().rawValue(), text);
    EXPECT_EQ(&identifier(), &identifier());
  }
}

TEST(CanvasObjectIdentifiers, ElementObjectsArePrefixedAndNeverClashWithFixedOnes) {
  EXPECT_EQ(canvas_object_identifier::element("A1").rawValue(), "element_A1");
  const vellox::CanvasObjectIdentifier named = canvas_object_identifier::element("elementHoverMenu");
  EXPECT_EQ(named.rawValue(), "element_elementHoverMenu");
  EXPECT_NE(named, canvas_object_identifier::elementHoverMenu());
  EXPECT_EQ(canvas_object_identifier::element("").rawValue(), "element_");
}

TEST(CanvasObjectIdentifiers, ALookupByTextFindsTheObjectInsertedUnderTheConstant) {
  vellox::CanvasContent content([](vellox::CanvasContent& c) {
    c.appendObject(test_support::FakeFixedCanvasObject(std::string(canvas_object_identifier::elementAttachmentOverlay().rawValue())),
                   vellox::CanvasLayer(5), vellox::CanvasChangeToken("t0"));
  });
  EXPECT_TRUE(content.object("elementAttachmentOverlay").has_value());
}

TEST(DynamicColorableCanvasObject, SettingTheColourSetRestampsEveryObjectAndRecoloursOnlyAdopters) {
  const auto theme = std::make_shared<const plexa_model::ThemeValues>(plexa_model::Theme::default_().values());
  const auto oldSet = std::make_shared<const DynamicColorSet>(DynamicColorSet::initial);
  const DynamicColors blue{vellox::Color(0, 0, 1, 1), vellox::Color(0, 0, 0.5, 1)};
  const DynamicColors orange{vellox::Color(1, 0.5, 0, 1), vellox::Color(0.5, 0.25, 0, 1)};
  const auto newSet = std::make_shared<const DynamicColorSet>(DynamicColorSet{blue, orange});
  const CanvasScaleContext context = CanvasScaleContext::forExport(1);

  vellox::CanvasContent content([&](vellox::CanvasContent& c) {
    c.appendObject(InterfacesTestColorableObject("a", theme, oldSet), vellox::CanvasLayer(1),
                   vellox::CanvasChangeToken("t0"));
    c.appendObject(test_support::FakeScalableCanvasObject("scalable", context), vellox::CanvasLayer(5),
                   vellox::CanvasChangeToken("t0"));
    c.appendObject(InterfacesTestColorableObject("b", theme, oldSet), vellox::CanvasLayer(5),
                   vellox::CanvasChangeToken("t0"));
  });
  const vellox::CanvasContent before = content;

  canvas_content::setDynamicColorSet(content, newSet, vellox::CanvasChangeToken("t1"));

  for (const char* identifier : {"a", "b"}) {
    SCOPED_TRACE(identifier);
    const auto* object = content.object(vellox::CanvasObjectIdentifier(identifier))->getIf<InterfacesTestColorableObject>();
    ASSERT_NE(object, nullptr);
    // One set shared by all, the theme untouched.
    EXPECT_EQ(object->sharedDynamicColorSet(), newSet);
    EXPECT_EQ(object->sharedThemeValues(), theme);
  }
  const auto* scalable = content.object("scalable")->getIf<test_support::FakeScalableCanvasObject>();
  ASSERT_NE(scalable, nullptr);
  EXPECT_EQ(scalable->scaleContext(), context);
  EXPECT_EQ(content.diffSteps(before).size(), 3u);
  EXPECT_EQ(before.object("a")->getIf<InterfacesTestColorableObject>()->sharedDynamicColorSet(), oldSet);
}

TEST(DynamicColorableCanvasObject, IsFoundAsThemeableToo) {
  const InterfacesTestColorableObject object(
      "a", std::make_shared<const plexa_model::ThemeValues>(plexa_model::Theme::default_().values()),
      std::make_shared<const DynamicColorSet>(DynamicColorSet::initial));
  const vellox::CanvasObject& base = object;
  EXPECT_NE(dynamic_cast<const ThemeableCanvasObject*>(&base), nullptr);
  EXPECT_EQ(dynamic_cast<const ScalableCanvasObject*>(&base), nullptr);
}

TEST(DynamicColorableCanvasObjectDeathTest, ANullSetStops) {
  vellox::CanvasContent content;
  EXPECT_DEATH(canvas_content::setDynamicColorSet(content, nullptr, vellox::CanvasChangeToken("t1")),
               "must not be null");
}

}  // namespace
}  // namespace plexa_core
