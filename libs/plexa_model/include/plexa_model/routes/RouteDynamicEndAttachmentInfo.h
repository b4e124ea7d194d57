#pragma once

#include <string>
#include <string_view>

#include "plexa_model/grid/GridRectEdge.h"
#include "plexa_model/routes/RouteEndAnchorsLayout.h"

namespace plexa_model {

class RouteEndAttachmentInfo;

// An end attached anywhere on the element's border: the element's frame and the edge on which
// the route currently arrives.
class RouteDynamicEndAttachmentInfo {
 public:
  static constexpr std::string_view debugTypeName = "RouteDynamicEndAttachmentInfo";

  RouteDynamicEndAttachmentInfo(const RouteEndAnchorsLayout& anchorsLayout, GridRectEdge attachmentEdge)
      : anchorsLayout_(anchorsLayout), attachmentEdge_(attachmentEdge) {}

  const RouteEndAnchorsLayout& anchorsLayout() const { return anchorsLayout_; }
  GridRectEdge attachmentEdge() const { return attachmentEdge_; }
  RouteEndAttachmentInfo attachmentInfo() const;

  bool operator==(const RouteDynamicEndAttachmentInfo&) const = default;
  std::string debugDescription() const;

 private:
  RouteEndAnchorsLayout anchorsLayout_;
  GridRectEdge attachmentEdge_;
};

}  // namespace plexa_model
