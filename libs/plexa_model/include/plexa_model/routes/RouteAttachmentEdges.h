#pragma once

// Where a dynamically attached route end meets its element: the edge of the element's rectangle
// whose middle port the route uses, against a port, a free point or another dynamic end.

#include <array>
#include <optional>
#include <utility>

#include "plexa_model/grid/GridPoint.h"
#include "plexa_model/grid/GridPort.h"
#include "plexa_model/grid/GridRect.h"
#include "plexa_model/grid/GridRectEdge.h"
#include "plexa_model/routes/RouteSectionPoints.h"
#include "plexa_model/routes/RouteSourceTargetOrdering.h"

namespace plexa_model {

struct RouteAttachmentEdges {
  GridRectEdge source;
  GridRectEdge target;
  bool operator==(const RouteAttachmentEdges&) const = default;
};

struct RouteAttachmentPorts {
  GridPort source;
  GridPort target;
  bool operator==(const RouteAttachmentPorts&) const = default;
};

// The edge of the rectangle to attach to, facing a port at the other end of the section.
GridRectEdge computeDynamicEndEdge(const GridRect& of, const GridPort& towardPort);
// The edge of the rectangle facing a free point.
GridRectEdge computeDynamicEndEdge(const GridRect& of, const GridPoint& towardPoint);
// Edges for rectangles apart on both axes; none otherwise.
std::optional<RouteAttachmentEdges> computeDiagonalAttachmentEdges(const GridRect& from, const GridRect& to);
// Ports for rectangles too close for the edge rules, chosen around the element drawn below.
RouteAttachmentPorts computeCloseAttachmentPorts(const GridRect& from, const GridRect& to,
                                                 RouteSourceTargetOrdering ordering);
// The edges of `of` by how far `against` reaches beyond each, ties kept as top, bottom, right, left.
std::array<GridRectEdge, 4> orderedCandidateEdges(const GridRect& of, const GridRect& against);
// The ports joining two dynamic ends on different elements.
RouteAttachmentPorts computeDynamicAttachmentPorts(const GridRect& from, const GridRect& to,
                                                   RouteSourceTargetOrdering ordering);
// A relationship from an element to itself: out of the top middle, round the right side and
// into the middle of the right edge.
RouteSectionPoints computeSelfLoopPoints(const GridRect& from, const GridRect& to);

// The middle port of an edge facing out of the rectangle, odd lengths rounded towards smaller
// coordinates: where dynamic ends attach.
GridPort edgePort(const GridRect& rect, GridRectEdge edge);

}  // namespace plexa_model
