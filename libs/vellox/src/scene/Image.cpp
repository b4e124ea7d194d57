#include "vellox/scene/Image.h"

namespace vellox {

std::string defaultTextForm(const Image& image, TextNesting nesting) {
  return DefaultTextForm::record("Image", nesting).add("identifier", image.identifier()).add("tintColor", image.tintColor()).build();
}

}  // namespace vellox
