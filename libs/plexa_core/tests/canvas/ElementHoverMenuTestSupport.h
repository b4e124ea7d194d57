#pragma once

// The element and frame the hover-menu tests share, and a rectangle comparison with float slack.

#include <gtest/gtest.h>

#include "plexa_model/diagram/Element.h"
#include "plexa_model/grid/GridRect.h"
#include "toolwerk/IdentifierOf.h"
#include "vellox/geometry/Rect.h"

namespace plexa_core {

// A 4 × 2 element at the origin.
inline const plexa_model::GridRect hoverMenuTestFrame(0, 0, 4, 2);
inline const toolwerk::IdentifierOf<plexa_model::Element> hoverMenuTestElement("e7");

inline void expectHoverMenuRectNear(const vellox::Rect& actual, const vellox::Rect& expected) {
  EXPECT_NEAR(actual.minX(), expected.minX(), 1e-4) << actual.debugDescription();
  EXPECT_NEAR(actual.minY(), expected.minY(), 1e-4) << actual.debugDescription();
  EXPECT_NEAR(actual.width(), expected.width(), 1e-4) << actual.debugDescription();
  EXPECT_NEAR(actual.height(), expected.height(), 1e-4) << actual.debugDescription();
}

}  // namespace plexa_core
