// Relationship label canvas objects at document scale: the 5,000 relationships of the relationship
// row diagram with one label each (captions of 1 to 40 characters, sized by the label caption
// measurer over the fake text measurer), building every label object and the canvas that asks each
// for its tree, and rebuilding every tree after a new scale context.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "plexa_core/canvas/CanvasLayers.h"
#include "plexa_core/canvas/CanvasScale.h"
#include "plexa_core/canvas/CanvasScaleContext.h"
#include "plexa_core/canvas/RelationshipLabelCanvasObject.h"
#include "plexa_core/canvas/RelationshipLabelCaptionMeasurer.h"
#include "plexa_core/canvas/ScalableCanvasObject.h"
#include "plexa_core/test_support/FakeTextMeasurer.h"
#include "plexa_model/diagram/RelationshipLabelPlacement.h"
#include "plexa_model/operations/ObjectsGeometryChange.h"
#include "support/RelationshipRowDiagrams.h"
#include "vellox/scene/Canvas.h"

namespace {

plexa_core::CanvasScaleContext relationshipLabelsContext(std::int64_t levelIndex) {
  const plexa_core::CanvasZoomLevelScale& levels = plexa_core::CanvasZoomLevelScale::default_();
  return plexa_core::CanvasScaleContext(
      plexa_core::CanvasScale{plexa_core::CanvasZoom{levels, *levels.level(levelIndex), std::nullopt}, 18});
}

// Words of five letters and a space, cut to 1 + index mod 40 characters.
std::string relationshipLabelsCaption(std::int64_t index) {
  std::string caption;
  const std::size_t length = static_cast<std::size_t>(1 + index % 40);
  while (caption.size() < length) caption += (caption.size() % 6 == 5) ? ' ' : static_cast<char>('a' + (index + caption.size()) % 26);
  return caption;
}

struct RelationshipLabelsScene {
  plexa_bench::RelationshipRowDiagramShape shape;
  plexa_bench::RelationshipRowLook look;
  plexa_model::Diagram diagram = makeDiagram();

  // The row diagram with a label on every relationship, centred on its route's middle point and
  // sized as the model sizes new labels.
  plexa_model::Diagram makeDiagram() const {
    using namespace plexa_model;
    const Palette palette = plexa_bench::relationshipRowPalette();
    ObjectsInsertionSpecification insertion = plexa_bench::relationshipRowInsertion(shape, palette);
    const plexa_core::test_support::FakeTextMeasurer textMeasurer;
    plexa_core::RelationshipLabelCaptionMeasurer captionMeasurer(textMeasurer, relationshipLabelsContext(3).withBaseZoomLevel());
    for (std::size_t index = 0; index < insertion.relationshipSpecifications.size(); ++index) {
      const RelationshipInsertionSpecification& relationship = insertion.relationshipSpecifications[index];
      const RelationshipLabelCaption caption(relationshipLabelsCaption(static_cast<std::int64_t>(index)));
      insertion.relationshipLabelSpecifications.emplace_back(
          Diagram::RelationshipLabelIdentifier(plexa_bench::name("l", static_cast<std::int64_t>(index))),
          relationship.identifier, RelationshipLabelPosition::body,
          computeInitialRelationshipLabelGeometry(RelationshipLabelPosition::body, relationship.geometry,
                                                  RelationshipLabelStyle::default_, caption, captionMeasurer),
          caption, RelationshipLabelAdjustmentState::default_, InsertionMode::append());
    }
    Diagram result(palette);
    insertObjects(result, insertion);
    return result;
  }

  // Every label's object as the store makes it; every tenth label selected with its relationship,
  // every seventh hovered.
  vellox::CanvasContent makeContent(const plexa_core::CanvasScaleContext& context) const {
    using namespace plexa_model;
    return vellox::CanvasContent([&](vellox::CanvasContent& content) {
      for (std::int64_t index = 0; index < shape.relationshipCount(); ++index) {
        const Diagram::RelationshipLabelIdentifier identifier(plexa_bench::name("l", index));
        plexa_core::RelationshipLabelInteractionState state;
        state.isSelected = index % 10 == 0;
        state.isHovered = index % 7 == 0;
        content.appendObject(
            plexa_core::RelationshipLabelCanvasObject(
                diagram.loadRelationshipLabel(identifier),
                connectionPointForRelationshipLabel(diagram, identifier, ObjectsGeometryChange::empty()), state,
                std::nullopt, std::nullopt, styleOfRelationshipLabel(diagram, identifier), {}, look.theme, look.colors,
                context),
            plexa_core::canvas_layer::relationshipLabels, vellox::CanvasChangeToken("t0"));
      }
    });
  }
};

vellox::CanvasBackground relationshipLabelsBackground() { return vellox::CanvasBackground(std::nullopt, std::nullopt); }

void BM_RelationshipLabelsBuildObjectsAndCanvas(benchmark::State& state) {
  const RelationshipLabelsScene scene;
  const plexa_core::CanvasScaleContext context = relationshipLabelsContext(3);
  for (auto _ : state) {
    vellox::Canvas canvas(relationshipLabelsBackground(), scene.makeContent(context));
    benchmark::DoNotOptimize(canvas);
  }
}
BENCHMARK(BM_RelationshipLabelsBuildObjectsAndCanvas)->Unit(benchmark::kMillisecond);

void BM_RelationshipLabelsRebuildAfterNewScale(benchmark::State& state) {
  const RelationshipLabelsScene scene;
  vellox::CanvasContent content = scene.makeContent(relationshipLabelsContext(3));
  std::int64_t level = 3;
  int token = 0;
  for (auto _ : state) {
    level = level == 3 ? 5 : 3;
    plexa_core::canvas_content::setScaleContext(content, relationshipLabelsContext(level),
                                                vellox::CanvasChangeToken("t" + std::to_string(++token)));
    vellox::Canvas canvas(relationshipLabelsBackground(), content);
    benchmark::DoNotOptimize(canvas);
  }
}
BENCHMARK(BM_RelationshipLabelsRebuildAfterNewScale)->Unit(benchmark::kMillisecond);

// The model sizing every label's caption through the measurer, as a palette change does.
void BM_RelationshipLabelsMeasureCaptions(benchmark::State& state) {
  plexa_core::test_support::FakeTextMeasurer textMeasurer;
  plexa_core::RelationshipLabelCaptionMeasurer captionMeasurer(textMeasurer, relationshipLabelsContext(3).withBaseZoomLevel());
  std::vector<plexa_model::RelationshipLabelCaption> captions;
  for (std::int64_t index = 0; index < 5000; ++index) captions.emplace_back(relationshipLabelsCaption(index));
  for (auto _ : state) {
    for (const plexa_model::RelationshipLabelCaption& caption : captions)
      benchmark::DoNotOptimize(plexa_model::computeRelationshipLabelSize(caption, plexa_model::RelationshipLabelStyle::default_,
                                                                         captionMeasurer));
    // The fake keeps every question; only the answers are measured here.
    textMeasurer.forgetQuestions();
  }
}
BENCHMARK(BM_RelationshipLabelsMeasureCaptions)->Unit(benchmark::kMillisecond);

}  // namespace
