#pragma once

// The element, geometries and float comparisons the attachment overlay tests share.

#include <gtest/gtest.h>

#include <cstdint>

#include "plexa_model/diagram/Element.h"
#include "plexa_model/diagram/ElementGeometry.h"
#include "plexa_model/grid/GridRect.h"
#include "plexa_model/grid/GridSize.h"
#include "toolwerk/IdentifierOf.h"
#include "vellox/geometry/Point.h"
#include "vellox/geometry/Rect.h"

namespace plexa_core {

inline const toolwerk::IdentifierOf<plexa_model::Element> attachmentOverlayTestElement("e42");

// Float sums such as 10.8 + 22.5 + 22.5 are off by a few ulps.
constexpr float attachmentOverlayTolerance = 1e-3f;

inline plexa_model::ElementGeometry attachmentOverlayGeometry(std::int64_t x, std::int64_t y, std::int64_t width,
                                                              std::int64_t height) {
  return plexa_model::ElementGeometry(plexa_model::GridRect(x, y, width, height), plexa_model::SubGridSize(1, 1));
}

inline void expectAttachmentOverlayRectNear(const vellox::Rect& actual, const vellox::Rect& expected) {
  EXPECT_NEAR(actual.x(), expected.x(), attachmentOverlayTolerance) << actual.debugDescription();
  EXPECT_NEAR(actual.y(), expected.y(), attachmentOverlayTolerance) << actual.debugDescription();
  EXPECT_NEAR(actual.width(), expected.width(), attachmentOverlayTolerance) << actual.debugDescription();
  EXPECT_NEAR(actual.height(), expected.height(), attachmentOverlayTolerance) << actual.debugDescription();
}

inline void expectAttachmentOverlayPointNear(const vellox::Point& actual, const vellox::Point& expected) {
  EXPECT_NEAR(actual.x, expected.x, attachmentOverlayTolerance) << actual.debugDescription();
  EXPECT_NEAR(actual.y, expected.y, attachmentOverlayTolerance) << actual.debugDescription();
}

}  // namespace plexa_core
