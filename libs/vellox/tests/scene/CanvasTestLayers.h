#pragma once

#include "vellox/scene/CanvasLayer.h"

// The two layers the canvas tests draw their objects in.
namespace vellox::canvas_test_layers {

inline const CanvasLayer back(1);
inline const CanvasLayer front(2);

}  // namespace vellox::canvas_test_layers
