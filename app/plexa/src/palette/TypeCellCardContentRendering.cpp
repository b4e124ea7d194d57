#include "plexa_app/palette/TypeCellCardContentRendering.h"

#include "vellox_qt/rendering/QtRenderer.h"
#include "vellox_qt/rendering/QtRendererContext.h"

#include <QPainter>

#include <utility>

namespace plexa_app {

TypeCellCardView::ContentRenderClosure makeTypeCellCardContentRenderClosure(
    TypeCellCardComponentMaker makeComponent, std::shared_ptr<vellox_qt::QtRenderer> renderer) {
  return [makeComponent = std::move(makeComponent), renderer = std::move(renderer)](QPainter& painter,
                                                                                     const QRectF& rect) {
    vellox_qt::QtRendererContext context(painter);
    const plexa_core::TypeCellCardContentComponent component =
        makeComponent(vellox::Size(static_cast<float>(rect.width()), static_cast<float>(rect.height())));
    painter.save();
    painter.translate(rect.topLeft());
    renderer->renderComponent(component, context);
    painter.restore();
  };
}

}  // namespace plexa_app
