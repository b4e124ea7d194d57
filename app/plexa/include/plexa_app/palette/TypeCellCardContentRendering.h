#pragma once

// The drawing closure a type cell's card is handed: the card component of a type, made for the
// card's size when the card draws, rendered with the canvas renderer.

// The core before Qt: Qt's keyword macros would break its declarations.
#include "plexa_core/canvas/TypeCellCardContentComponent.h"
#include "vellox/geometry/Size.h"

#include <functional>
#include <memory>

#include "plexa_app/palette/TypeCellCardView.h"

namespace vellox_qt {
class QtRenderer;
}

namespace plexa_app {

using TypeCellCardComponentMaker = std::function<plexa_core::TypeCellCardContentComponent(const vellox::Size& cardSize)>;

TypeCellCardView::ContentRenderClosure makeTypeCellCardContentRenderClosure(
    TypeCellCardComponentMaker makeComponent, std::shared_ptr<vellox_qt::QtRenderer> renderer);

}  // namespace plexa_app
