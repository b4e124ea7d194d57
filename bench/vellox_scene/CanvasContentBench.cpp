// A layer can hold every element of a large diagram: removing or reordering many of its
// objects must stay linear, and the difference the canvas controller takes after every
// dispatch must cost one hashed lookup per object.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "vellox/scene/CanvasContent.h"
#include "vellox/scene/Component.h"

namespace {

using namespace vellox;

class Element : public CanvasObject {
 public:
  explicit Element(std::int64_t index) : identifier_("element_" + std::to_string(index)) {}
  const CanvasObjectIdentifier& identifier() const override { return identifier_; }
  AbsoluteComponent provideComponent() const override {
    return absolute(rect(Size(10, 10), defaultShapeFillSpan, std::nullopt, std::nullopt));
  }

 private:
  CanvasObjectIdentifier identifier_;
};

const CanvasLayer elementLayer(1);

CanvasObjectIdentifier identifierOf(std::int64_t index) { return CanvasObjectIdentifier("element_" + std::to_string(index)); }

CanvasContent contentOf(std::int64_t count) {
  CanvasContent content;
  for (std::int64_t i = 0; i < count; ++i) content.appendObject(Element(i), elementLayer, CanvasChangeToken("t0"));
  return content;
}

// Times `edit` on a fresh copy of `full` in every iteration; the copy is not timed.
template <class Edit>
void timeEditOfCopies(benchmark::State& state, const CanvasContent& full, Edit edit) {
  for (auto _ : state) {
    state.PauseTiming();
    CanvasContent content = full;
    state.ResumeTiming();
    edit(content);
    benchmark::DoNotOptimize(content);
  }
  state.SetComplexityN(state.range(0));
}

// Every other object goes, so removals are spread over the whole list.
void removeHalfOfOneLayer(benchmark::State& state) {
  const std::int64_t count = state.range(0);
  const CanvasContent full = contentOf(count);
  std::vector<CanvasObjectIdentifier> removed;
  for (std::int64_t i = 0; i < count; i += 2) removed.push_back(identifierOf(i));
  timeEditOfCopies(state, full, [&](CanvasContent& content) {
    for (const auto& identifier : removed) content.removeObject(identifier);
  });
}
BENCHMARK(removeHalfOfOneLayer)->Arg(2500)->Arg(5000)->Arg(10000)->Complexity()->Unit(benchmark::kMicrosecond);

void diffWithOneChanged(benchmark::State& state) {
  const std::int64_t count = state.range(0);
  const CanvasContent previous = contentOf(count);
  CanvasContent next = previous;
  next.changeTypedObject<Element>(identifierOf(count / 2), CanvasChangeToken("t1"), [](Element&) {});
  for (auto _ : state) benchmark::DoNotOptimize(next.diffSteps(previous));
  state.SetComplexityN(count);
}
BENCHMARK(diffWithOneChanged)->Arg(2500)->Arg(5000)->Arg(10000)->Complexity()->Unit(benchmark::kMicrosecond);

// Half of the objects brought to the front, as when a large selection is reordered.
void sortHalfToTheFront(benchmark::State& state) {
  const std::int64_t count = state.range(0);
  const CanvasContent full = contentOf(count);
  std::vector<CanvasObjectIdentifier> moved;
  for (std::int64_t i = 0; i < count; i += 2) moved.push_back(identifierOf(i));
  timeEditOfCopies(state, full,
                   [&](CanvasContent& content) { content.sort(elementLayer, moved, CanvasChangeToken("t1")); });
}
BENCHMARK(sortHalfToTheFront)->Arg(2500)->Arg(5000)->Arg(10000)->Complexity()->Unit(benchmark::kMicrosecond);

// Half of the objects sent to given places at the back.
void sortHalfByIndexMap(benchmark::State& state) {
  const std::int64_t count = state.range(0);
  const CanvasContent full = contentOf(count);
  std::unordered_map<CanvasObjectIdentifier, std::int64_t> targets;
  for (std::int64_t i = 0; i < count; i += 2) targets.emplace(identifierOf(i), i / 2);
  timeEditOfCopies(state, full,
                   [&](CanvasContent& content) { content.sort(elementLayer, targets, CanvasChangeToken("t1")); });
}
BENCHMARK(sortHalfByIndexMap)->Arg(2500)->Arg(5000)->Arg(10000)->Complexity()->Unit(benchmark::kMicrosecond);

}  // namespace
