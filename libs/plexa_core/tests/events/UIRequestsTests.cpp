#include "plexa_core/events/UIRequests.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "plexa_core/canvas/CanvasViewGeometry.h"
#include "plexa_core/canvas/TextEditorParametersVisitor.h"
#include "plexa_core/events/TextEditorConfiguration.h"
#include "plexa_core/presenters/palette/PaletteConfiguration.h"
#include "plexa_core/store/SessionActions.h"
#include "store/LoadedDocumentFixture.h"
#include "vellox/scene/CanvasBackground.h"
#include "vellox/scene/CanvasController.h"

namespace plexa_core {
namespace {

using store_test_support::storeTestElement;
using vellox::Point;
using vellox::Rect;
using vellox::Vector;

const Vector requestTestShift(30, -12.5);

vellox::TextStyle requestTestStyle() {
  return vellox::TextStyle{vellox::Font(vellox::FontName("F"), 13, std::nullopt, {}),
                           vellox::TextAlignment::center,
                           vellox::Color::black,
                           std::nullopt,
                           vellox::UnderlineStyle::none,
                           std::nullopt,
                           vellox::TextLineHeight::automatic()};
}

TextEditorGeometry requestTestGeometry() {
  return TextEditorGeometry(Rect(10, 20, 120, 40),
                            vellox::TextContainer(vellox::Size(60, 20), vellox::Size(2, 1), std::nullopt, std::nullopt,
                                                  vellox::TextContainerTruncationMode::atWordBoundary),
                            2);
}

TextEditorGeometry requestTestMovedGeometry() {
  TextEditorGeometry moved = requestTestGeometry();
  moved.scaledFrame.origin = Point(40, 7.5);
  return moved;
}

// The request translated through the interface the presenter uses.
template <class Request>
Request requestTestTranslated(const Request& request, const Vector& vector) {
  const std::shared_ptr<const UIRequest> translated = request.translatedRequest(vector);
  const Request* typed = requestAs<Request>(*translated);
  if (typed == nullptr) throw std::logic_error("translation changed the request's type");
  return *typed;
}

TEST(TextEditorSelectionRequests, PositionsMoveAndTheOtherCasesStay) {
  struct Case {
    std::string name;
    TextEditorSelectionRequest request;
    TextEditorSelectionRequest expected;
  };
  const std::vector<Case> cases = {
      {"caret", TextEditorSelectionRequest::putCaretAtPosition(Point(5, 6)),
       TextEditorSelectionRequest::putCaretAtPosition(Point(35, -6.5))},
      {"word", TextEditorSelectionRequest::selectWordAtPosition(Point(5, 6)),
       TextEditorSelectionRequest::selectWordAtPosition(Point(35, -6.5))},
      {"none", TextEditorSelectionRequest::none(), TextEditorSelectionRequest::none()},
      {"select all", TextEditorSelectionRequest::selectAll(), TextEditorSelectionRequest::selectAll()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.request.translated(requestTestShift), c.expected);
    const TextEditorUIRequest update =
        requestTestTranslated(TextEditorUIRequest::updateSelection(c.request), requestTestShift);
    ASSERT_TRUE(update.is<TextEditorUIRequest::UpdateSelection>());
    EXPECT_EQ(update.getIf<TextEditorUIRequest::UpdateSelection>()->request, c.expected);
  }
}

TEST(TextEditorUIRequests, ShowMovesOnlyTheFrameOriginAndTheCaret) {
  const vellox::Text text("Caption", requestTestStyle());
  const TextEditorUIRequest show = TextEditorUIRequest::show(TextEditorInitialConfiguration(
      text, requestTestGeometry(), TextEditorSelectionRequest::putCaretAtPosition(Point(15, 25))));

  const TextEditorUIRequest translated = requestTestTranslated(show, requestTestShift);
  ASSERT_TRUE(translated.is<TextEditorUIRequest::Show>());
  EXPECT_EQ(translated.getIf<TextEditorUIRequest::Show>()->configuration,
            TextEditorInitialConfiguration(text, requestTestMovedGeometry(),
                                           TextEditorSelectionRequest::putCaretAtPosition(Point(45, 12.5))));
}

TEST(TextEditorUIRequests, GeometryUpdatesMoveOnlyTheFrameOrigin) {
  const TextEditorUIRequest geometry =
      requestTestTranslated(TextEditorUIRequest::updateGeometry(requestTestGeometry()), requestTestShift);
  ASSERT_TRUE(geometry.is<TextEditorUIRequest::UpdateGeometry>());
  EXPECT_EQ(geometry.getIf<TextEditorUIRequest::UpdateGeometry>()->geometry, requestTestMovedGeometry());

  const TextEditorUIRequest zoom = requestTestTranslated(
      TextEditorUIRequest::updateForZoom(requestTestGeometry(), requestTestStyle()), requestTestShift);
  const auto* forZoom = zoom.getIf<TextEditorUIRequest::UpdateForZoom>();
  ASSERT_NE(forZoom, nullptr);
  EXPECT_EQ(forZoom->geometry, requestTestMovedGeometry());
  EXPECT_EQ(forZoom->textStyle, requestTestStyle());
}

TEST(UIRequests, RequestsWithoutAPositionAreUnchangedByTranslation) {
  EXPECT_TRUE(requestTestTranslated(TextEditorUIRequest::hide(), requestTestShift).is<TextEditorUIRequest::Hide>());
  EXPECT_EQ(requestTestTranslated(BeepUIRequest(), requestTestShift).typeName(), "BeepUIRequest");
  EXPECT_EQ(requestTestTranslated(TrackpadUIRequest::disableForceClick(), requestTestShift),
            TrackpadUIRequest::disableForceClick());
  EXPECT_EQ(requestTestTranslated(ScrollUIRequest(Vector(3, 4)), requestTestShift), ScrollUIRequest(Vector(3, 4)));
}

TEST(PaletteUIRequests, ACanvasPositionMovesAndTheToolbarAndHideStay) {
  using plexa_model::ObjectTypeKind;
  struct Case {
    std::string name;
    PaletteUIRequest request;
    PaletteUIRequest expected;
  };
  const std::vector<Case> cases = {
      {"canvas, no scroll",
       PaletteUIRequest::show(PaletteConfiguration(ObjectTypeKind::elementType, PalettePurpose::add,
                                                   PaletteLocation::canvas(Point(1, 2), false))),
       PaletteUIRequest::show(PaletteConfiguration(ObjectTypeKind::elementType, PalettePurpose::add,
                                                   PaletteLocation::canvas(Point(31, -10.5), false)))},
      {"canvas, scroll",
       PaletteUIRequest::show(PaletteConfiguration(ObjectTypeKind::relationshipType, PalettePurpose::set,
                                                   PaletteLocation::canvas(Point(0, 0), true))),
       PaletteUIRequest::show(PaletteConfiguration(ObjectTypeKind::relationshipType, PalettePurpose::set,
                                                   PaletteLocation::canvas(Point(30, -12.5), true)))},
      {"toolbar",
       PaletteUIRequest::show(
           PaletteConfiguration(ObjectTypeKind::elementType, PalettePurpose::set, PaletteLocation::toolbar())),
       PaletteUIRequest::show(
           PaletteConfiguration(ObjectTypeKind::elementType, PalettePurpose::set, PaletteLocation::toolbar()))},
      {"hide", PaletteUIRequest::hide(), PaletteUIRequest::hide()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(requestTestTranslated(c.request, requestTestShift), c.expected);
  }
  // Kind, purpose and scrolling tell configurations apart.
  EXPECT_NE(cases[0].request, cases[1].request);
}

// The loaded document's canvas as the view would show it.
vellox::Canvas requestTestCanvas(const DocumentState& state) {
  vellox::CanvasController controller(vellox::CanvasBackground(std::nullopt, std::nullopt));
  controller.setContent(state.canvasContent);
  return controller.currentCanvas();
}

TEST(TextEditorContainment, OnlyAnEditedCaptionHasAnEditorAndPointsAreTestedInsideItsContainer) {
  store_test_support::LoadedDocumentFixture document;
  const EditableTextInstance e0Caption = EditableTextInstance::elementCaption(storeTestElement("e0"));
  const EditableTextInstance e1Caption = EditableTextInstance::elementCaption(storeTestElement("e1"));

  // No edit: static text, no editor anywhere.
  const vellox::Canvas before = requestTestCanvas(document.state());
  EXPECT_FALSE(textEditorContainsPoint(before, e0Caption, Point(54, 36)));

  document.store->dispatch(ElementCaptionEditSessionAction::begin(storeTestElement("e0"),
                                                                  plexa_model::ElementCaption("Element 0"), false)
                               .wrapped());
  const vellox::Canvas editing = requestTestCanvas(document.state());
  const std::optional<TextEditorParameters> parameters = extractTextEditorParameters(editing, e0Caption);
  ASSERT_TRUE(parameters.has_value());
  const Rect frame = parameters->geometry.scaledFrame;
  const vellox::TextContainer& container = parameters->geometry.baseContainer;
  const float factor = parameters->geometry.scaleFactor;

  // Points given in the container's base space, mapped into canvas coordinates.
  const auto canvasPoint = [&](float baseX, float baseY) {
    return Point(frame.origin.x + baseX * factor, frame.origin.y + baseY * factor);
  };
  const float width = container.size().width;
  const float height = container.size().height;
  EXPECT_TRUE(textEditorContainsPoint(editing, e0Caption, canvasPoint(width / 2, height / 2)));
  EXPECT_FALSE(textEditorContainsPoint(editing, e0Caption, canvasPoint(-1, height / 2)));
  EXPECT_FALSE(textEditorContainsPoint(editing, e0Caption, canvasPoint(width + 1, height / 2)));
  EXPECT_FALSE(textEditorContainsPoint(editing, e0Caption, canvasPoint(width / 2, height + 1)));
  EXPECT_FALSE(textEditorContainsPoint(editing, e0Caption, Point(400, 400)));
  // Another element's caption is not being edited.
  EXPECT_FALSE(textEditorContainsPoint(editing, e1Caption, canvasPoint(width / 2, height / 2)));
}

}  // namespace
}  // namespace plexa_core
