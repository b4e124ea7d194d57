#include "plexa_core/canvas/SelectionRectCanvasObject.h"

#include <gtest/gtest.h>

#include <memory>

#include "plexa_core/canvas/CanvasObjectIdentifiers.h"
#include "plexa_core/canvas/DynamicColorableCanvasObject.h"
#include "plexa_core/canvas/ScalableCanvasObject.h"
#include "plexa_model/themes/Theme.h"
#include "vellox/scene/Component.h"
#include "vellox/scene/PrimitiveComponent.h"

namespace plexa_core {
namespace {

std::shared_ptr<const plexa_model::ThemeValues> selectionRectTestTheme(double fillAlpha) {
  plexa_model::ThemeValues values = plexa_model::Theme::default_().values();
  values.selectionRectFillColor = plexa_model::ThemeColor(0.1, 0.2, 0.3, fillAlpha);
  values.selectionRectBorderColor = plexa_model::ThemeColor(0.4, 0.5, 0.6, 0.7);
  return std::make_shared<const plexa_model::ThemeValues>(values);
}

TEST(SelectionRectCanvasObject, DrawsOneRectangleAtTheBandWithAOnePointBorder) {
  for (const vellox::Rect& band : {vellox::Rect(10, 20, 30, 40), vellox::Rect(5, 6, 0, 12), vellox::Rect(-3, -4, 7, 0)}) {
    SCOPED_TRACE(band.size.width);
    const SelectionRectCanvasObject object(band, selectionRectTestTheme(0.25));
    EXPECT_EQ(object.identifier(), canvas_object_identifier::selectionRect());
    const vellox::AbsoluteComponent component = object.provideComponent();
    EXPECT_EQ(component.frame(), band);
    const auto& rect =
        component.component().builtinComponent().as<vellox::PrimitiveComponent>().as<vellox::ShapeComponent>();
    EXPECT_EQ(rect.shape(), vellox::Shape::rect(vellox::Rect(band.size)));
    EXPECT_EQ(rect.fillSpan(), vellox::ShapeFillSpan::toInnerStrokePath);
    EXPECT_EQ(*rect.fillStyle(), vellox::FillStyle(vellox::Color(0.1, 0.2, 0.3, 0.25), vellox::FillRule::evenOdd));
    EXPECT_EQ(*rect.strokeStyle(), vellox::StrokeStyle(vellox::Color(0.4, 0.5, 0.6, 0.7), 1, vellox::LineCap::butt,
                                                       vellox::LineJoin::miter(10), std::nullopt));
  }
}

TEST(SelectionRectCanvasObject, AnUpdateInPlaceKeepsTheThemeValues) {
  const auto theme = selectionRectTestTheme(0.25);
  vellox::CanvasContent content([&](vellox::CanvasContent& c) {
    c.appendObject(SelectionRectCanvasObject(vellox::Rect(0, 0, 1, 1), theme), vellox::CanvasLayer(5),
                   vellox::CanvasChangeToken("t0"));
  });
  content.changeTypedObject<SelectionRectCanvasObject>(canvas_object_identifier::selectionRect(), vellox::CanvasChangeToken("t1"),
                                                  [](SelectionRectCanvasObject& object) {
                                                    object.setSelectionRect(vellox::Rect(2, 3, 4, 5));
                                                  });
  const auto* object = content.object("selectionRect")->getIf<SelectionRectCanvasObject>();
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->selectionRect(), vellox::Rect(2, 3, 4, 5));
  EXPECT_EQ(&object->themeValues(), theme.get());
}

TEST(SelectionRectCanvasObject, AdoptsOnlyTheThemeInterface) {
  const SelectionRectCanvasObject object(vellox::Rect(0, 0, 1, 1), selectionRectTestTheme(1));
  const vellox::CanvasObject& base = object;
  EXPECT_NE(dynamic_cast<const ThemeableCanvasObject*>(&base), nullptr);
  EXPECT_EQ(dynamic_cast<const DynamicColorableCanvasObject*>(&base), nullptr);
  EXPECT_EQ(dynamic_cast<const ScalableCanvasObject*>(&base), nullptr);

  // Neither a zoom nor new system colours touch it, apart from the stamp.
  vellox::CanvasContent content([&](vellox::CanvasContent& c) {
    c.appendObject(object, vellox::CanvasLayer(5), vellox::CanvasChangeToken("t0"));
  });
  canvas_content::setScaleContext(content, CanvasScaleContext::forExport(2), vellox::CanvasChangeToken("t1"));
  canvas_content::setDynamicColorSet(content, std::make_shared<const DynamicColorSet>(DynamicColorSet::initial),
                                     vellox::CanvasChangeToken("t2"));
  EXPECT_EQ(content.object("selectionRect")->provideComponent(), object.provideComponent());
}

TEST(SelectionRectCanvasObject, WritingThemeValuesReplacesOnlyThem) {
  const SelectionRectCanvasObject object(vellox::Rect(1, 2, 3, 4), selectionRectTestTheme(1));
  const auto other = selectionRectTestTheme(0.5);
  const vellox::AnyCanvasObject copy = object.withThemeValues(other);
  const auto* typed = copy.getIf<SelectionRectCanvasObject>();
  ASSERT_NE(typed, nullptr);
  EXPECT_EQ(&typed->themeValues(), other.get());
  EXPECT_EQ(typed->selectionRect(), vellox::Rect(1, 2, 3, 4));
}

}  // namespace
}  // namespace plexa_core
