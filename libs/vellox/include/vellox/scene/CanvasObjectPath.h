#pragma once

#include <cstdint>

#include "vellox/scene/CanvasLayer.h"
#include "vellox/scene/TaggedUnion.h"

namespace vellox {

namespace canvas_object_insertion_index_cases {
struct Index {
  std::int64_t value;
  bool operator==(const Index&) const = default;
};
struct Start {
  bool operator==(const Start&) const = default;
};
struct End {
  bool operator==(const End&) const = default;
};
}  // namespace canvas_object_insertion_index_cases

// Where in a layer's back-to-front list a new object goes: at a position, behind every
// object (start) or in front of every object (end).
class CanvasObjectInsertionIndex
    : public TaggedUnion<canvas_object_insertion_index_cases::Index, canvas_object_insertion_index_cases::Start,
                         canvas_object_insertion_index_cases::End> {
 public:
  using Index = canvas_object_insertion_index_cases::Index;
  using Start = canvas_object_insertion_index_cases::Start;
  using End = canvas_object_insertion_index_cases::End;

  static CanvasObjectInsertionIndex index(std::int64_t n) { return CanvasObjectInsertionIndex(Index{n}); }
  static CanvasObjectInsertionIndex start() { return CanvasObjectInsertionIndex(Start{}); }
  static CanvasObjectInsertionIndex end() { return CanvasObjectInsertionIndex(End{}); }

  bool operator==(const CanvasObjectInsertionIndex&) const = default;

 private:
  using TaggedUnion::TaggedUnion;
};

// The address at which a new object is inserted.
class CanvasObjectInsertionPath {
 public:
  CanvasObjectInsertionPath(CanvasLayer layer, CanvasObjectInsertionIndex index) : layer_(layer), index_(index) {}
  // A plain number means that position.
  CanvasObjectInsertionPath(CanvasLayer layer, std::int64_t index)
      : CanvasObjectInsertionPath(layer, CanvasObjectInsertionIndex::index(index)) {}

  CanvasLayer layer() const { return layer_; }
  const CanvasObjectInsertionIndex& index() const { return index_; }

  bool operator==(const CanvasObjectInsertionPath&) const = default;

 private:
  CanvasLayer layer_;
  CanvasObjectInsertionIndex index_;
};

// Where a stored object stands: its layer and its position in that layer, 0 being the
// back-most.
class CanvasObjectPath {
 public:
  CanvasObjectPath(CanvasLayer layer, std::int64_t index) : layer_(layer), index_(index) {}

  CanvasLayer layer() const { return layer_; }
  std::int64_t index() const { return index_; }

  bool operator==(const CanvasObjectPath&) const = default;

 private:
  CanvasLayer layer_;
  std::int64_t index_;
};

}  // namespace vellox
