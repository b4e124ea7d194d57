#pragma once

#include <QByteArray>
#include <QColor>
#include <QIcon>
#include <QImage>

#include <functional>
#include <optional>

namespace panewerk {

// The image encoded as PNG; none for a null image or when encoding fails.
std::optional<QByteArray> pngData(const QImage& image);

// A copy of the image in the colour wherever it is opaque, keeping its alpha (the colour drawn
// source-atop).
QImage tintedImage(const QImage& image, const QColor& color);

// Mask icons (QIcon::isMask, drawn in one colour chosen where they are shown) tinted in a
// colour; the result is no mask. Any other icon comes back unchanged.
QIcon withTintColor(const QIcon& icon, const QColor& color);

// The same, but the colour is asked for each time the icon is drawn, so a colour that follows
// the appearance (the palette) is the one in effect then.
QIcon withDynamicTintColor(const QIcon& icon, std::function<QColor()> color);

}  // namespace panewerk
