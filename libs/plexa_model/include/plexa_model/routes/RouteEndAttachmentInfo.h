#pragma once

#include <concepts>
#include <string>
#include <string_view>

#include "plexa_model/grid/GridRectEdge.h"
#include "plexa_model/grid/TaggedUnion.h"
#include "plexa_model/routes/RouteDynamicEndAttachmentInfo.h"
#include "plexa_model/routes/RouteEndAnchorsLayout.h"
#include "plexa_model/routes/RouteFixedEndAttachmentInfo.h"

namespace plexa_model {

// How one end of a route is attached, for the route adjustment near that end.
class RouteEndAttachmentInfo : public TaggedUnion<RouteFixedEndAttachmentInfo, RouteDynamicEndAttachmentInfo> {
 public:
  static RouteEndAttachmentInfo fixed(const RouteFixedEndAttachmentInfo& info) { return RouteEndAttachmentInfo(info); }
  static RouteEndAttachmentInfo dynamic(const RouteDynamicEndAttachmentInfo& info) {
    return RouteEndAttachmentInfo(info);
  }

  const RouteEndAnchorsLayout& anchorsLayout() const {
    return visit([](const auto& info) -> const RouteEndAnchorsLayout& { return info.anchorsLayout(); });
  }
  GridRectEdge attachmentEdge() const {
    return visit([](const auto& info) { return info.attachmentEdge(); });
  }
  RouteEndAttachmentInfo attachmentInfo() const { return *this; }

  std::string_view caseName() const { return is<RouteFixedEndAttachmentInfo>() ? "fixed" : "dynamic"; }
  bool operator==(const RouteEndAttachmentInfo& other) const { return sameCaseAndPayload(other); }
  std::string debugDescription() const {
    return visit([](const auto& info) { return info.debugDescription(); });
  }

 private:
  using TaggedUnion::TaggedUnion;
};

inline RouteEndAttachmentInfo RouteFixedEndAttachmentInfo::attachmentInfo() const {
  return RouteEndAttachmentInfo::fixed(*this);
}
inline RouteEndAttachmentInfo RouteDynamicEndAttachmentInfo::attachmentInfo() const {
  return RouteEndAttachmentInfo::dynamic(*this);
}

// What every attachment info answers: the element's frame and the edge the end lies on.
template <class T>
concept RouteEndAttachmentInfoProtocol = std::equality_comparable<T> && requires(const T& info) {
  { info.anchorsLayout() } -> std::convertible_to<RouteEndAnchorsLayout>;
  { info.attachmentEdge() } -> std::same_as<GridRectEdge>;
};

template <class T>
concept RouteEndAttachmentInfoConvertible = requires(const T& value) {
  { value.attachmentInfo() } -> std::same_as<RouteEndAttachmentInfo>;
};

static_assert(RouteEndAttachmentInfoProtocol<RouteFixedEndAttachmentInfo> &&
              RouteEndAttachmentInfoProtocol<RouteDynamicEndAttachmentInfo> &&
              RouteEndAttachmentInfoProtocol<RouteEndAttachmentInfo>);
static_assert(RouteEndAttachmentInfoConvertible<RouteFixedEndAttachmentInfo> &&
              RouteEndAttachmentInfoConvertible<RouteDynamicEndAttachmentInfo> &&
              RouteEndAttachmentInfoConvertible<RouteEndAttachmentInfo>);

}  // namespace plexa_model
