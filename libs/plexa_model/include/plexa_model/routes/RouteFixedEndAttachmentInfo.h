#pragma once

#include <string>
#include <string_view>

#include "plexa_model/grid/GridRectEdge.h"
#include "plexa_model/routes/RouteEndAnchorsLayout.h"

namespace plexa_model {

class RouteEndAttachmentInfo;

// An end fixed at an anchor: the element's frame and the edge of the anchor.
class RouteFixedEndAttachmentInfo {
 public:
  static constexpr std::string_view debugTypeName = "RouteFixedEndAttachmentInfo";

  RouteFixedEndAttachmentInfo(const RouteEndAnchorsLayout& anchorsLayout, GridRectEdge attachmentEdge)
      : anchorsLayout_(anchorsLayout), attachmentEdge_(attachmentEdge) {}

  const RouteEndAnchorsLayout& anchorsLayout() const { return anchorsLayout_; }
  GridRectEdge attachmentEdge() const { return attachmentEdge_; }
  RouteEndAttachmentInfo attachmentInfo() const;

  bool operator==(const RouteFixedEndAttachmentInfo&) const = default;
  std::string debugDescription() const;

 private:
  RouteEndAnchorsLayout anchorsLayout_;
  GridRectEdge attachmentEdge_;
};

}  // namespace plexa_model
