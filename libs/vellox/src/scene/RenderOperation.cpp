#include "vellox/scene/RenderOperation.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>

#include "geometry/Overloaded.h"

namespace vellox {

namespace {

const RenderOperation::Operations noOperations;

}  // namespace

std::string_view RenderOperation::caseName() const {
  static constexpr std::string_view names[] = {
      "fillRect", "strokeRect", "fillEllipse", "strokeEllipse", "fillRoundedRect", "strokeRoundedRect",
      "fillPath", "strokePath", "text",        "image",         "tilePattern",     "layer",
      "alpha",    "shadow",     "clip",        "translate",     "scale"};
  static_assert(std::size(names) == std::variant_size_v<Value>);
  return names[caseIndex()];
}

const RenderOperation::Operations& RenderOperation::operations() const {
  return visit([](const auto& payload) -> const Operations& {
    if constexpr (requires { payload.operations; })
      return payload.operations;
    else
      return noOperations;
  });
}

std::string RenderOperation::debugDescription() const {
  toolwerk::DebugDescriptionBuilder builder;
  builder.addLabelComponentEnumCaseFor(*this);
  auto add = [&](std::string_view key, const auto& value) { builder.addBodyComponent(key, valueText(value)); };
  visit(detail::Overloaded{
      [&](const FillRect& op) { add("rect", op.rect), add("style", op.style); },
      [&](const StrokeRect& op) { add("rect", op.rect), add("style", op.style); },
      [&](const FillEllipse& op) { add("ellipse", op.ellipse), add("style", op.style); },
      [&](const StrokeEllipse& op) { add("ellipse", op.ellipse), add("style", op.style); },
      [&](const FillRoundedRect& op) { add("roundedRect", op.roundedRect), add("style", op.style); },
      [&](const StrokeRoundedRect& op) { add("roundedRect", op.roundedRect), add("style", op.style); },
      [&](const FillPath& op) { add("path", op.path), add("style", op.style); },
      [&](const StrokePath& op) { add("path", op.path), add("style", op.style); },
      [&](const Text& op) { add("text", op.text), add("position", op.position), add("container", op.container); },
      [&](const Image& op) { add("image", op.image), add("rect", op.rect); },
      [&](const TilePattern& op) { add("tileSize", op.tileSize), add("rect", op.rect); },
      [&](const Layer&) { builder.addBodyComponent("layer"); },
      [&](const Alpha& op) { add("alpha", op.value); },
      [&](const Shadow& op) { add("shadow", op.shadow); },
      [&](const Clip& op) { add("mask", op.mask); },
      [&](const Translate& op) { add("delta", op.delta); },
      [&](const Scale& op) { add("factor", op.factor); },
  });
  return builder.build();
}

bool RenderOperation::operator==(const RenderOperation& other) const {
  if (caseIndex() != other.caseIndex()) return false;
  return visit([&](const auto& payload) {
    return payload == static_cast<const Box<std::remove_cvref_t<decltype(payload)>>&>(*other.node_).value;
  });
}

void RenderOperation::destroy(const Node* node) noexcept {
  static constexpr auto deleters = []<std::size_t... I>(std::index_sequence<I...>) {
    return std::array<void (*)(const Node*), sizeof...(I)>{
        [](const Node* box) { delete static_cast<const Box<std::variant_alternative_t<I, Value>>*>(box); }...};
  }(std::make_index_sequence<std::variant_size_v<Value>>());
  deleters[node->index](node);
}

// ---- RenderOperationList ------------------------------------------------------------------

RenderOperationList::Block* RenderOperationList::allocateBlock(size_type count) {
  void* memory = ::operator new(sizeof(Block) + count * sizeof(RenderOperation));
  return new (memory) Block{count};
}

RenderOperationList::RenderOperationList(const RenderOperation* operations, size_type count) {
  if (count == 1) {
    one_ = operations[0];
  } else if (count > 1) {
    Block* block = allocateBlock(count);
    std::uninitialized_copy_n(operations, count, static_cast<RenderOperation*>(block->storage()));
    holdBlock(block);
  }
}

RenderOperationList::RenderOperationList(std::vector<RenderOperation>&& operations) {
  if (operations.size() == 1) {
    one_ = std::move(operations.front());
  } else if (operations.size() > 1) {
    Block* block = allocateBlock(operations.size());
    std::uninitialized_move_n(operations.begin(), operations.size(), static_cast<RenderOperation*>(block->storage()));
    holdBlock(block);
  }
  operations.clear();
}

RenderOperationList& RenderOperationList::operator=(const RenderOperationList& other) {
  if (this != &other) *this = RenderOperationList(other);
  return *this;
}

RenderOperationList& RenderOperationList::operator=(RenderOperationList&& other) noexcept {
  if (this != &other) {
    clear();
    one_.node_ = other.one_.node_;
    other.one_.node_ = nullptr;
  }
  return *this;
}

void RenderOperationList::clear() noexcept {
  if (const Block* block = this->block()) {
    std::destroy_n(block->operations(), block->size);
    block->~Block();
    ::operator delete(const_cast<Block*>(block));
    one_.node_ = nullptr;
  } else {
    one_ = RenderOperation();
  }
}

bool RenderOperationList::operator==(const RenderOperationList& other) const {
  return std::equal(begin(), end(), other.begin(), other.end());
}

bool RenderOperationList::operator==(const std::vector<RenderOperation>& other) const {
  return std::equal(begin(), end(), other.begin(), other.end());
}

toolwerk::TreeDescriptionNode RenderOperation::treeDescriptionNode() const {
  return toolwerk::TreeDescriptionNode::withChildren(debugDescription(), operations());
}

}  // namespace vellox
