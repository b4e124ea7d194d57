#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "plexa_core/canvas/CanvasScaleContext.h"
#include "plexa_core/presenters/ExportOptions.h"
#include "plexa_core/presenters/Exporter.h"
#include "plexa_core/test_support/ExportFakes.h"
#include "plexa_core/test_support/FakeTextMeasurer.h"
#include "plexa_model/diagram/Diagram.h"
#include "plexa_model/operations/ObjectsInsertion.h"
#include "plexa_model/themes/Theme.h"
#include "plexa_model/types/Palette.h"

namespace plexa_core {
namespace {

using plexa_model::Diagram;
using plexa_model::GridRect;
using test_support::RecordedRenderOperations;
using test_support::RecordedScene;
using test_support::RecordingExportWriter;

Diagram exporterTestDiagram(const std::vector<GridRect>& frames) {
  const plexa_model::Palette& palette = plexa_model::Palette::universal();
  plexa_model::ObjectsInsertionSpecification insertion;
  for (std::size_t index = 0; index < frames.size(); ++index)
    insertion.elementSpecifications.emplace_back(
        Diagram::ElementIdentifier("e" + std::to_string(index)), palette.elementTypes().front().identifier,
        plexa_model::ElementCaption("Caption " + std::to_string(index)),
        plexa_model::ElementGeometry(frames[index], plexa_model::SubGridSize(0, 0)), plexa_model::InsertionMode::append());
  Diagram diagram(palette);
  plexa_model::insertObjects(diagram, insertion);
  return diagram;
}

struct ExporterFixture {
  ObjectStrings strings{"Placeholder", "Preview", "Label"};
  plexa_model::ThemeValues theme = plexa_model::Theme::default_().values();
  std::shared_ptr<test_support::FakeTextMeasurer> measurer = std::make_shared<test_support::FakeTextMeasurer>();
  RecordingExportWriter writer;
  Exporter<RecordingExportWriter> exporter{writer, measurer};

  RecordedScene exportScene(const Diagram& diagram, const ExportOptions& options) const {
    auto result = exporter.export_(diagram, strings, theme, options);
    if (!result) throw std::runtime_error("the export failed");
    return *result;
  }
};

// The scene is one translation that wraps everything else.
vellox::Vector sceneTranslation(const RecordedScene& scene) {
  const auto* translate = scene.operations.at(0).operation.getIf<vellox::RenderOperation::Translate>();
  if (translate == nullptr) throw std::runtime_error("the scene does not start with a translation");
  return translate->delta;
}

// The background's clip and what it holds: the fill, then the dots.
const vellox::RenderOperation::Clip& backgroundClip(const RecordedScene& scene) {
  const auto* clip = scene.operations.at(1).operation.getIf<vellox::RenderOperation::Clip>();
  if (clip == nullptr) throw std::runtime_error("the scene's background is no clip");
  return *clip;
}

TEST(ExporterTests, TheSceneIsTheDiagramsExtentGrownByTheMarginAtTheScaleFactor) {
  struct Case {
    std::string name;
    std::vector<GridRect> frames;
    ExportOptions options;
    vellox::Size size;
    // The picture's top-left corner in canvas points, which the translation moves to (0, 0).
    vellox::Point origin;
  };
  const std::vector<Case> cases = {
      {"empty diagram for export", {}, ExportOptions::forExport(false, false), {90, 90}, {-45, -45}},
      {"empty diagram for copy", {}, ExportOptions::forCopy(), {18, 18}, {-9, -9}},
      {"one element", {GridRect(2, 3, 10, 4)}, ExportOptions::forExport(true, true), {270, 162}, {-9, 9}},
      {"factor 2", {GridRect(2, 3, 10, 4)}, ExportOptions(false, false, 5, 2.0f), {540, 324}, {-18, 18}},
      {"margin 0", {GridRect(2, 3, 10, 4)}, ExportOptions(false, false, 0, 1.0f), {180, 72}, {36, 54}},
      {"margin 3 at factor 1.5", {GridRect(0, 0, 2, 2)}, ExportOptions(false, false, 3, 1.5f), {135, 135}, {-40.5f, -40.5f}},
      {"union of two", {GridRect(-1, 5, 2, 6), GridRect(2, 3, 4, 2)}, ExportOptions::forCopy(), {144, 162}, {-27, 45}},
  };
  const ExporterFixture fixture;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RecordedScene scene = fixture.exportScene(exporterTestDiagram(c.frames), c.options);
    EXPECT_EQ(scene.size, c.size);
    EXPECT_EQ(sceneTranslation(scene), vellox::Vector(-c.origin.x, -c.origin.y));
    // The background covers exactly the picture.
    EXPECT_EQ(backgroundClip(scene).mask, vellox::Mask::rect(vellox::Rect(c.origin, c.size)));
  }
}

TEST(ExporterTests, TheBackgroundIsClearOrTheThemesCanvasColourAndTheGridFollowsTheFactor) {
  const ExporterFixture fixture;
  const Diagram diagram = exporterTestDiagram({GridRect(2, 3, 10, 4)});
  const vellox::Color canvasColor(fixture.theme.canvasBackgroundColor.red(), fixture.theme.canvasBackgroundColor.green(),
                                  fixture.theme.canvasBackgroundColor.blue(), fixture.theme.canvasBackgroundColor.alpha());
  const vellox::Color gridColor(fixture.theme.canvasGridColor.red(), fixture.theme.canvasGridColor.green(),
                                fixture.theme.canvasGridColor.blue(), fixture.theme.canvasGridColor.alpha());

  struct Case {
    std::string name;
    ExportOptions options;
    vellox::Color background;
    // Zero when no grid is drawn.
    float gridSpacing;
  };
  const std::vector<Case> cases = {
      {"transparent, no grid", ExportOptions::forExport(false, true), vellox::Color::clear, 0},
      {"opaque, grid", ExportOptions::forExport(true, false), canvasColor, 18},
      {"opaque, grid at factor 2", ExportOptions(true, false, 5, 2.0f), canvasColor, 36},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RecordedScene scene = fixture.exportScene(diagram, c.options);
    const vellox::RenderOperation::Clip& clip = backgroundClip(scene);
    ASSERT_FALSE(clip.operations.empty());
    // A transparent picture is still filled, with a present clear colour.
    const auto* fill = clip.operations.front().getIf<vellox::RenderOperation::FillRect>();
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(fill->style, vellox::FillStyle(c.background, vellox::defaultFillRule));

    std::vector<vellox::Ellipse> dots;
    for (std::size_t index = 1; index < clip.operations.size(); ++index)
      if (const auto* dot = clip.operations[index].getIf<vellox::RenderOperation::FillEllipse>()) {
        dots.push_back(dot->ellipse);
        EXPECT_EQ(dot->style, vellox::FillStyle(gridColor, vellox::defaultFillRule));
      }
    if (c.gridSpacing == 0) {
      EXPECT_TRUE(dots.empty());
      continue;
    }
    ASSERT_GE(dots.size(), 2u);
    // Dots stand column by column: the first two share a column, a spacing apart.
    EXPECT_FLOAT_EQ(dots[1].center().y - dots[0].center().y, c.gridSpacing);
    EXPECT_FLOAT_EQ(std::fmod(dots[0].center().x, c.gridSpacing), 0);
    EXPECT_FLOAT_EQ(dots[0].rect().size.width,
                    CanvasScaleContext::forExport(c.options.scaleFactor()).dimensions.gridDotDiameter());
  }
}

TEST(ExporterTests, TheElementsAreDrawnAboveTheBackgroundInsideThePicture) {
  const ExporterFixture fixture;
  const RecordedScene scene =
      fixture.exportScene(exporterTestDiagram({GridRect(0, 0, 6, 4), GridRect(8, 0, 6, 4)}), ExportOptions::forCopy());

  std::vector<std::string> texts;
  std::vector<vellox::Vector> translations;
  for (const auto& recorded : scene.operations)
    if (const auto* text = recorded.operation.getIf<vellox::RenderOperation::Text>()) {
      texts.push_back(text->text.string());
      translations.push_back(recorded.translation);
    }
  // Back to front, in diagram order.
  ASSERT_EQ(texts, (std::vector<std::string>{"Caption 0", "Caption 1"}));
  // Each where its element stands: 8 grid units apart, inside the picture.
  EXPECT_EQ(translations[1].dx - translations[0].dx, 8 * 18);
  EXPECT_EQ(translations[1].dy, translations[0].dy);
  EXPECT_GT(translations[0].dx, 0);
  EXPECT_LT(translations[1].dx, scene.size.width);
}

TEST(ExporterTests, LabelsAreDrawnAboveTheElements) {
  using namespace plexa_model;
  const Palette& palette = Palette::universal();
  ObjectsInsertionSpecification insertion;
  for (std::int64_t index = 0; index < 2; ++index)
    insertion.elementSpecifications.emplace_back(
        Diagram::ElementIdentifier("e" + std::to_string(index)), palette.elementTypes().front().identifier,
        ElementCaption("Caption " + std::to_string(index)), ElementGeometry(GridRect(index * 8, 0, 6, 4), SubGridSize(0, 0)),
        InsertionMode::append());
  const ElementGeometry& from = insertion.elementSpecifications[0].geometry;
  const ElementGeometry& to = insertion.elementSpecifications[1].geometry;
  insertion.relationshipSpecifications.emplace_back(
      Diagram::RelationshipIdentifier("r"), palette.relationshipTypes().front().identifier,
      AttachmentSpecification(Diagram::AttachmentIdentifier("s"), Diagram::ElementIdentifier("e0"),
                              AttachmentKind::fixed(ElementAnchor(GridRectEdge::right))),
      AttachmentSpecification(Diagram::AttachmentIdentifier("t"), Diagram::ElementIdentifier("e1"),
                              AttachmentKind::fixed(ElementAnchor(GridRectEdge::left))),
      RelationshipGeometry(from.portForAnchor(ElementAnchor(GridRectEdge::right), GridRectEdgeDirection::outwards),
                           to.portForAnchor(ElementAnchor(GridRectEdge::left), GridRectEdgeDirection::outwards)),
      InsertionMode::append());
  insertion.relationshipLabelSpecifications.emplace_back(
      Diagram::RelationshipLabelIdentifier("l"), Diagram::RelationshipIdentifier("r"), RelationshipLabelPosition::body,
      RelationshipLabelGeometry(SubGridPoint(14, 1), GridSize(2, 1)), RelationshipLabelCaption("Label"),
      RelationshipLabelAdjustmentState::default_, InsertionMode::append());
  Diagram diagram(palette);
  insertObjects(diagram, insertion);

  const ExporterFixture fixture;
  const RecordedScene scene = fixture.exportScene(diagram, ExportOptions::forCopy());
  std::vector<std::string> texts;
  for (const auto& recorded : scene.operations)
    if (const auto* text = recorded.operation.getIf<vellox::RenderOperation::Text>()) texts.push_back(text->text.string());
  // The label's layer lies above the elements'.
  EXPECT_EQ(texts, (std::vector<std::string>{"Caption 0", "Caption 1", "Label"}));
}

TEST(ExporterTests, ADiagramWhoseContentCannotBeBuiltFailsWithTheDiagramsErrorAndWritesNothing) {
  const ExporterFixture fixture;
  Diagram diagram = exporterTestDiagram({GridRect(0, 0, 6, 4)});
  const auto typeIdentifier = diagram.loadElement(Diagram::ElementIdentifier("e0")).typeIdentifier;
  diagram.data.elementTypes.mutate().erase(typeIdentifier);

  const auto result = fixture.exporter.export_(diagram, fixture.strings, fixture.theme, ExportOptions::forCopy());
  ASSERT_FALSE(result.has_value());
  ASSERT_TRUE(result.error().isContentError());
  EXPECT_EQ(result.error().contentError(), plexa_model::DiagramError::elementTypeMissing(typeIdentifier));
  EXPECT_EQ(fixture.writer.writeCount(), 0);
}

TEST(ExporterTests, AWritersErrorComesBackUnchanged) {
  const ExporterFixture fixture;
  const RecordingExportWriter failing = RecordingExportWriter::failing({"disk full"});
  const Exporter<RecordingExportWriter> exporter(failing, fixture.measurer);
  const auto result =
      exporter.export_(exporterTestDiagram({GridRect(0, 0, 6, 4)}), fixture.strings, fixture.theme, ExportOptions::forCopy());
  ASSERT_FALSE(result.has_value());
  ASSERT_TRUE(result.error().isWriterError());
  EXPECT_EQ(result.error().writerError(), test_support::RecordingExportWriterError{"disk full"});
  EXPECT_EQ(failing.writeCount(), 1);
}

// Each text of a scene: its string, and where its container starts and how large it is in
// picture points (translations and scales applied).
struct PlacedText {
  std::string string;
  vellox::Point origin;
  vellox::Size size;
};

void collectPlacedTexts(const vellox::RenderOperation& operation, vellox::Point offset, float scale,
                        std::vector<PlacedText>& texts) {
  if (const auto* text = operation.getIf<vellox::RenderOperation::Text>()) {
    const vellox::Size size = text->container.size();
    texts.push_back({text->text.string(),
                     vellox::Point(offset.x + scale * text->position.x, offset.y + scale * text->position.y),
                     vellox::Size(scale * size.width, scale * size.height)});
    return;
  }
  if (const auto* translate = operation.getIf<vellox::RenderOperation::Translate>())
    offset = vellox::Point(offset.x + scale * translate->delta.dx, offset.y + scale * translate->delta.dy);
  if (const auto* scaled = operation.getIf<vellox::RenderOperation::Scale>()) scale *= scaled->factor;
  for (const vellox::RenderOperation& child : operation.operations()) collectPlacedTexts(child, offset, scale, texts);
}

std::vector<PlacedText> placedTexts(const Diagram& diagram, float factor) {
  const ObjectStrings strings{"Placeholder", "Preview", "Label"};
  const ExportSceneBuilder builder(std::make_shared<test_support::FakeTextMeasurer>());
  auto scene = builder.buildScene(diagram, strings, plexa_model::Theme::default_().values(),
                                  ExportOptions(false, true, ExportOptions::marginForExport, factor));
  if (!scene) throw std::runtime_error("the scene cannot be built");
  std::vector<PlacedText> texts;
  collectPlacedTexts(scene->renderOperation, vellox::Point(0, 0), 1, texts);
  // The empty element's caption is drawn too, as an empty text under its placeholder.
  std::erase_if(texts, [](const PlacedText& text) { return text.string.empty(); });
  return texts;
}

// At a factor other than 1 a caption's box is laid out as at 1 and scaled with the rest of the
// picture: at 2 every text starts twice as far from the picture's corner and its box is twice
// as large (laid out at 2 and scaled again, it was four times as large and its text was pushed
// right and cut off). The same for the placeholder of an element without a caption.
TEST(ExporterTests, CaptionsScaleWithThePictureAtAnExportFactor) {
  const plexa_model::Palette& palette = plexa_model::Palette::universal();
  plexa_model::ObjectsInsertionSpecification insertion;
  for (const auto& [name, caption, frame] : {std::tuple{"captioned", "Selected", GridRect(2, 3, 6, 4)},
                                             std::tuple{"empty", "", GridRect(12, 3, 8, 4)}})
    insertion.elementSpecifications.emplace_back(Diagram::ElementIdentifier(name), palette.elementTypes().front().identifier,
                                                 plexa_model::ElementCaption(caption),
                                                 plexa_model::ElementGeometry(frame, plexa_model::SubGridSize(2, 1)),
                                                 plexa_model::InsertionMode::append());
  Diagram diagram(palette);
  plexa_model::insertObjects(diagram, insertion);

  const std::vector<PlacedText> atOne = placedTexts(diagram, 1);
  ASSERT_EQ(atOne.size(), 2u);
  EXPECT_EQ(atOne[0].string, "Selected");
  EXPECT_EQ(atOne[1].string, "Placeholder");
  for (const float factor : {2.0f, 0.5f, 3.5f}) {
    SCOPED_TRACE(factor);
    const std::vector<PlacedText> scaled = placedTexts(diagram, factor);
    ASSERT_EQ(scaled.size(), atOne.size());
    for (std::size_t i = 0; i < atOne.size(); ++i) {
      SCOPED_TRACE(atOne[i].string);
      EXPECT_EQ(scaled[i].string, atOne[i].string);
      EXPECT_NEAR(scaled[i].origin.x, factor * atOne[i].origin.x, 0.01);
      EXPECT_NEAR(scaled[i].origin.y, factor * atOne[i].origin.y, 0.01);
      EXPECT_NEAR(scaled[i].size.width, factor * atOne[i].size.width, 0.01);
      EXPECT_NEAR(scaled[i].size.height, factor * atOne[i].size.height, 0.01);
    }
  }
}

TEST(ExportOptionsTests, ReadyMadeOptions) {
  const ExportOptions exportOptions = ExportOptions::forExport(true, false);
  EXPECT_TRUE(exportOptions.showGrid());
  EXPECT_FALSE(exportOptions.transparentBackground());
  EXPECT_EQ(exportOptions.margin(), plexa_model::SubGridScalar(5));
  EXPECT_EQ(exportOptions.scaleFactor(), 1.0f);
  EXPECT_EQ(ExportOptions::forCopy(), ExportOptions(false, true, 1, 1.0f));
}

TEST(ExportOptionsDeathTests, OptionsOutsideTheInvariantStopTheProgram) {
  EXPECT_DEATH(ExportOptions(false, false, -1, 1.0f), "The export margin must not be negative.");
  EXPECT_DEATH(ExportOptions(false, false, 5, 0.0f), "The export scale factor must be greater than 0.");
  EXPECT_DEATH(ExportOptions(false, false, 5, std::nanf("")), "The export scale factor must be greater than 0.");
}

}  // namespace
}  // namespace plexa_core
