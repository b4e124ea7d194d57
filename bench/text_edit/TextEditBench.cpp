// Typing a caption must cost per keystroke what the edited element touches, not what the
// document holds. Documents of about 1k and 10k objects: elements in rows of 40, each joined to
// its right neighbour, a label on every other relationship, every object on the canvas; element
// "e0" has 50 more relationships, from its bottom edge to the elements of the rows below. A
// double click (a scripted default handler hands over to the element caption edit handler, as
// the real one does) opens the edit of e0's caption. Measured: one keystroke through the
// dispatcher and the store, that is the editor's will-change (the session update refits e0 and
// moves its 51 relationships) and did-change (the editor's geometry read from the canvas); the
// caption alternates between a short and a longer text, so every keystroke changes e0's size.
// The canvas view's refresh between the two events is outside the timing.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "plexa_core/events/ElementCaptionEditEventHandler.h"
#include "plexa_core/events/EventDispatcher.h"
#include "plexa_core/events/EventHandler.h"
#include "plexa_core/events/InputEvents.h"
#include "plexa_core/events/TextEditEvents.h"
#include "plexa_core/events/UIRequests.h"
#include "plexa_core/interaction/ElementCaptionEditSession.h"
#include "plexa_model/operations/ObjectsInsertion.h"
#include "reactive/Disposable.h"
#include "support/GestureBenchDocument.h"
#include "support/RowDiagrams.h"

namespace {

using namespace plexa_core;

constexpr std::int64_t textEditBenchColumns = 40;
constexpr std::int64_t textEditBenchHubRelationships = 50;

// Rows as rowDocumentDiagram makes them (about 2.5 objects per element), and e0 joined to
// e40 … e89 from its bottom edge to their top edges.
plexa_model::Diagram textEditBenchDiagram(std::int64_t elementCount) {
  using namespace plexa_model;
  const Palette& palette = Palette::universal();
  ObjectsInsertionSpecification insertion;
  for (std::int64_t i = 0; i < elementCount; ++i)
    insertion.elementSpecifications.emplace_back(
        Diagram::ElementIdentifier(plexa_bench::name("e", i)), palette.elementTypes().front().identifier,
        ElementCaption("element"),
        ElementGeometry(GridRect((i % textEditBenchColumns) * 12, (i / textEditBenchColumns) * 10, 6, 4), SubGridSize(2, 1)),
        InsertionMode::append());
  plexa_bench::addRowRelationships(insertion, textEditBenchColumns, palette);
  const ElementGeometry hub = insertion.elementSpecifications.front().geometry;
  for (std::int64_t k = 0; k < textEditBenchHubRelationships; ++k) {
    const std::int64_t target = textEditBenchColumns + k;
    const ElementGeometry& to = insertion.elementSpecifications[static_cast<std::size_t>(target)].geometry;
    insertion.relationshipSpecifications.emplace_back(
        Diagram::RelationshipIdentifier(plexa_bench::name("hub", k)), palette.relationshipTypes().front().identifier,
        AttachmentSpecification(Diagram::AttachmentIdentifier(plexa_bench::name("hs", k)), Diagram::ElementIdentifier("e0"),
                                AttachmentKind::fixed(ElementAnchor(GridRectEdge::bottom))),
        AttachmentSpecification(Diagram::AttachmentIdentifier(plexa_bench::name("ht", k)),
                                Diagram::ElementIdentifier(plexa_bench::name("e", target)),
                                AttachmentKind::fixed(ElementAnchor(GridRectEdge::top))),
        RelationshipGeometry(hub.portForAnchor(ElementAnchor(GridRectEdge::bottom), GridRectEdgeDirection::outwards),
                             to.portForAnchor(ElementAnchor(GridRectEdge::top), GridRectEdgeDirection::outwards)),
        InsertionMode::append());
  }
  Diagram diagram(palette);
  insertObjects(diagram, insertion);
  return diagram;
}

vellox::Text textEditBenchText(const std::string& string) {
  return vellox::Text(string, vellox::TextStyle{vellox::Font(vellox::FontName("F"), 13, std::nullopt, {}),
                                                vellox::TextAlignment::left, vellox::Color::black, std::nullopt,
                                                vellox::UnderlineStyle::none, std::nullopt,
                                                vellox::TextLineHeight::automatic()});
}

template <class Case>
bool isTextEditBenchCaptionEdit(const DocumentAction& action) {
  return action.isRegular() && action.regular().is<ElementCaptionEditSessionAction>() &&
         action.regular().as<ElementCaptionEditSessionAction>().is<Case>();
}

void BM_CaptionKeystroke(benchmark::State& state) {
  plexa_bench::GestureBenchDocument document(textEditBenchDiagram(state.range(0)));

  std::int64_t updates = 0;
  std::int64_t editorMoves = 0;
  std::shared_ptr<EventDispatcher> dispatcher = document.makeDispatcher(
      [](const EventHandlerInput& input) -> std::optional<EventHandlerOutput> {
        const auto* press = eventAs<LeftMouseDownEvent>(*input.event);
        if (press == nullptr || press->clickCount() != 2) return std::nullopt;
        EventHandlerOutput output;
        output.setTransition(EventHandlerTransition::to(std::make_shared<ElementCaptionEditEventHandler>(
            plexa_model::Diagram::ElementIdentifier("e0"), false,
            TextEditEventHandlerInitialSelectionBehavior::clickSequence(*press))));
        return output;
      },
      [&](const DocumentAction& action) {
        if (isTextEditBenchCaptionEdit<ElementCaptionEditSessionAction::Update>(action)) ++updates;
      },
      [&](const DocumentAction& action) {
        // The view refreshes after each dispatch; here only the begin's refresh is needed before
        // the editor is shown, and the keystrokes refresh outside the timing.
        if (isTextEditBenchCaptionEdit<ElementCaptionEditSessionAction::Begin>(action)) document.refreshCanvas();
      });
  std::vector<reactive::Disposable> observations;
  observations.push_back(dispatcher->didProduceUIRequestSignal().observe([&](const UIRequestPointer& request) {
    const auto* editor = requestAs<TextEditorUIRequest>(*request);
    if (editor != nullptr && editor->is<TextEditorUIRequest::UpdateGeometry>()) ++editorMoves;
  }));

  // Opens the edit: the double click on e0's caption.
  dispatcher->dispatchEvent(LeftMouseDownEvent(vellox::Point(54, 36), ModifierFlags(), 2));
  if (document.store->state().interactionState.currentSessionAs<ElementCaptionEditSession>() == nullptr)
    state.SkipWithError("the caption edit did not start");

  const std::vector<std::string> captions = {"element", "a caption long enough to take more lines than one"};
  std::size_t keystroke = 0;
  for (auto _ : state) {
    const vellox::Text text = textEditBenchText(captions[keystroke++ % captions.size()]);
    dispatcher->dispatchEvent(TextEditWillChangeEvent(text));
    state.PauseTiming();
    document.refreshCanvas();
    state.ResumeTiming();
    dispatcher->dispatchEvent(TextEditDidChangeEvent(text));
  }
  for (reactive::Disposable& observation : observations) observation.dispose();
  document.mainQueue.scheduler().advance();

  const auto keystrokes = static_cast<double>(state.iterations());
  state.counters["objects"] = benchmark::Counter(static_cast<double>(document.store->state().diagram.allElementIdentifiers().size() +
                                                                     document.store->state().diagram.allRelationshipIdentifiers().size() +
                                                                     document.store->state().diagram.allRelationshipLabelIdentifiers().size()));
  state.counters["updates/keystroke"] = benchmark::Counter(static_cast<double>(updates) / keystrokes);
  state.counters["editorMoves/keystroke"] = benchmark::Counter(static_cast<double>(editorMoves) / keystrokes);
  if (!document.errors->errors().empty()) state.SkipWithError(("error: " + document.errors->messages().front()).c_str());
}
// 400 and 4000 elements: about 1k and 10k objects.
BENCHMARK(BM_CaptionKeystroke)->Arg(400)->Arg(4000)->Unit(benchmark::kMicrosecond);

}  // namespace
