#pragma once

// Pointers name a part of a route by position (an end, or the index of a mid point or segment)
// without referring to a route, so one pointer resolves on any route.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "plexa_model/grid/TaggedUnion.h"
#include "plexa_model/routes/RouteEnd.h"
#include "toolwerk/Hasher.h"

namespace plexa_model {

class RouteControlPointPointer;
class RouteInnerPartPointer;
class RoutePartPointer;

struct RouteEndPointPointer {
  RouteEnd end = RouteEnd::source;

  constexpr RouteEndPointPointer pointerToOppositeEndPoint() const { return {opposite(end)}; }
  RoutePartPointer partPointer() const;
  RouteControlPointPointer controlPointPointer() const;

  constexpr bool operator==(const RouteEndPointPointer&) const = default;
  std::string debugDescription() const;
};

struct RouteMidPointPointer {
  std::int64_t index = 0;

  RoutePartPointer partPointer() const;
  RouteInnerPartPointer innerPartPointer() const;
  RouteControlPointPointer controlPointPointer() const;

  constexpr bool operator==(const RouteMidPointPointer&) const = default;
  std::string debugDescription() const;
};

struct RouteSegmentPointer {
  std::int64_t index = 0;

  RoutePartPointer partPointer() const;
  RouteInnerPartPointer innerPartPointer() const;

  constexpr bool operator==(const RouteSegmentPointer&) const = default;
  std::string debugDescription() const;
};

class RouteControlPointPointer : public TaggedUnion<RouteEndPointPointer, RouteMidPointPointer> {
 public:
  static RouteControlPointPointer endPoint(RouteEndPointPointer pointer) { return RouteControlPointPointer(pointer); }
  static RouteControlPointPointer midPoint(RouteMidPointPointer pointer) { return RouteControlPointPointer(pointer); }

  RoutePartPointer partPointer() const;
  RouteControlPointPointer controlPointPointer() const { return *this; }

  bool operator==(const RouteControlPointPointer& other) const { return sameCaseAndPayload(other); }
  // Prints as the pointer it holds.
  std::string debugDescription() const {
    return visit([](const auto& pointer) { return pointer.debugDescription(); });
  }

 private:
  using TaggedUnion::TaggedUnion;
};

// The parts a user can drag to reshape a route.
class RouteInnerPartPointer : public TaggedUnion<RouteMidPointPointer, RouteSegmentPointer> {
 public:
  static RouteInnerPartPointer midPoint(RouteMidPointPointer pointer) { return RouteInnerPartPointer(pointer); }
  static RouteInnerPartPointer segment(RouteSegmentPointer pointer) { return RouteInnerPartPointer(pointer); }

  RoutePartPointer partPointer() const;
  RouteInnerPartPointer innerPartPointer() const { return *this; }

  bool operator==(const RouteInnerPartPointer& other) const { return sameCaseAndPayload(other); }
  std::string debugDescription() const {
    return visit([](const auto& pointer) { return pointer.debugDescription(); });
  }

 private:
  using TaggedUnion::TaggedUnion;
};

class RoutePartPointer : public TaggedUnion<RouteEndPointPointer, RouteMidPointPointer, RouteSegmentPointer> {
 public:
  // An end point, or one of the inner parts.
  class InnerPartView : public TaggedUnion<RouteEndPointPointer, RouteInnerPartPointer> {
   public:
    static InnerPartView endPoint(RouteEndPointPointer pointer) { return InnerPartView(pointer); }
    static InnerPartView innerPart(RouteInnerPartPointer pointer) { return InnerPartView(pointer); }

   private:
    using TaggedUnion::TaggedUnion;
  };

  static RoutePartPointer endPoint(RouteEndPointPointer pointer) { return RoutePartPointer(pointer); }
  static RoutePartPointer midPoint(RouteMidPointPointer pointer) { return RoutePartPointer(pointer); }
  static RoutePartPointer segment(RouteSegmentPointer pointer) { return RoutePartPointer(pointer); }

  RoutePartPointer partPointer() const { return *this; }
  InnerPartView innerPartView() const;

  bool operator==(const RoutePartPointer& other) const { return sameCaseAndPayload(other); }
  std::string debugDescription() const {
    return visit([](const auto& pointer) { return pointer.debugDescription(); });
  }

 private:
  using TaggedUnion::TaggedUnion;
};

// ---- Conversions ----

inline RoutePartPointer RouteEndPointPointer::partPointer() const { return RoutePartPointer::endPoint(*this); }
inline RouteControlPointPointer RouteEndPointPointer::controlPointPointer() const {
  return RouteControlPointPointer::endPoint(*this);
}
inline RoutePartPointer RouteMidPointPointer::partPointer() const { return RoutePartPointer::midPoint(*this); }
inline RouteInnerPartPointer RouteMidPointPointer::innerPartPointer() const {
  return RouteInnerPartPointer::midPoint(*this);
}
inline RouteControlPointPointer RouteMidPointPointer::controlPointPointer() const {
  return RouteControlPointPointer::midPoint(*this);
}
inline RoutePartPointer RouteSegmentPointer::partPointer() const { return RoutePartPointer::segment(*this); }
inline RouteInnerPartPointer RouteSegmentPointer::innerPartPointer() const {
  return RouteInnerPartPointer::segment(*this);
}
inline RoutePartPointer RouteControlPointPointer::partPointer() const {
  return visit([](const auto& pointer) { return pointer.partPointer(); });
}
inline RoutePartPointer RouteInnerPartPointer::partPointer() const {
  return visit([](const auto& pointer) { return pointer.partPointer(); });
}
inline RoutePartPointer::InnerPartView RoutePartPointer::innerPartView() const {
  if (is<RouteEndPointPointer>()) return InnerPartView::endPoint(as<RouteEndPointPointer>());
  if (is<RouteMidPointPointer>()) return InnerPartView::innerPart(as<RouteMidPointPointer>().innerPartPointer());
  return InnerPartView::innerPart(as<RouteSegmentPointer>().innerPartPointer());
}

// ---- Hashing: the case first, then the payload ----

namespace routepointers {
// Every pointer kind has its own case number, so pointers of different kinds with the same
// index hash apart.
inline std::size_t hashValue(const RouteEndPointPointer& pointer) {
  return toolwerk::Hasher().combine(0).combine(pointer.end).finalize();
}
inline std::size_t hashValue(const RouteMidPointPointer& pointer) {
  return toolwerk::Hasher().combine(1).combine(pointer.index).finalize();
}
inline std::size_t hashValue(const RouteSegmentPointer& pointer) {
  return toolwerk::Hasher().combine(2).combine(pointer.index).finalize();
}
template <class Union>
std::size_t unionHashValue(const Union& pointer) {
  return pointer.visit([](const auto& payload) { return hashValue(payload); });
}
}  // namespace routepointers

}  // namespace plexa_model

template <>
struct std::hash<plexa_model::RouteEndPointPointer> {
  std::size_t operator()(const plexa_model::RouteEndPointPointer& p) const noexcept {
    return plexa_model::routepointers::hashValue(p);
  }
};
template <>
struct std::hash<plexa_model::RouteMidPointPointer> {
  std::size_t operator()(const plexa_model::RouteMidPointPointer& p) const noexcept {
    return plexa_model::routepointers::hashValue(p);
  }
};
template <>
struct std::hash<plexa_model::RouteSegmentPointer> {
  std::size_t operator()(const plexa_model::RouteSegmentPointer& p) const noexcept {
    return plexa_model::routepointers::hashValue(p);
  }
};
template <>
struct std::hash<plexa_model::RouteControlPointPointer> {
  std::size_t operator()(const plexa_model::RouteControlPointPointer& p) const noexcept {
    return plexa_model::routepointers::unionHashValue(p);
  }
};
template <>
struct std::hash<plexa_model::RouteInnerPartPointer> {
  std::size_t operator()(const plexa_model::RouteInnerPartPointer& p) const noexcept {
    return plexa_model::routepointers::unionHashValue(p);
  }
};
template <>
struct std::hash<plexa_model::RoutePartPointer> {
  std::size_t operator()(const plexa_model::RoutePartPointer& p) const noexcept {
    return plexa_model::routepointers::unionHashValue(p);
  }
};
