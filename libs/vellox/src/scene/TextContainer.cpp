#include "vellox/scene/TextContainer.h"

#include "vellox/scene/Hashing.h"

namespace vellox {

namespace {

float clampedInset(float given, float sizeComponent) {
  float inset = given > 0 ? given : 0;
  float half = sizeComponent * 0.5f;
  return half < inset ? half : inset;
}

}  // namespace

std::string_view toString(TextContainerInsetMode mode) {
  switch (mode) {
    case TextContainerInsetMode::insetRect: return "insetRect";
    case TextContainerInsetMode::bounds: return "bounds";
    case TextContainerInsetMode::boundsAndInsetRect: return "boundsAndInsetRect";
  }
  return {};
}

std::string_view toString(TextContainerTruncationMode mode) {
  switch (mode) {
    case TextContainerTruncationMode::atWordBoundary: return "atWordBoundary";
    case TextContainerTruncationMode::atCharacterBoundary: return "atCharacterBoundary";
    case TextContainerTruncationMode::ellipsis: return "ellipsis";
  }
  return {};
}

std::string_view toString(TextContainerExclusionMode mode) {
  switch (mode) {
    case TextContainerExclusionMode::excludeShape: return "excludeShape";
    case TextContainerExclusionMode::includeShape: return "includeShape";
  }
  return {};
}

std::string defaultTextForm(TextContainerExclusionMode mode, TextNesting nesting) {
  return DefaultTextForm::enumCase("TextContainerExclusionMode", toString(mode), nesting).build();
}

std::string defaultTextForm(const TextContainerExclusionArea& area, TextNesting nesting) {
  return DefaultTextForm::record("TextContainerExclusionArea", nesting).add("shape", area.shape()).add("mode", area.mode()).build();
}

TextContainer::TextContainer(Size size, Size inset, std::optional<Shape> hitTestShape,
                             std::optional<TextContainerExclusionArea> exclusionArea,
                             TextContainerTruncationMode truncationMode)
    : size_(size),
      inset_(clampedInset(inset.width, size.width), clampedInset(inset.height, size.height)),
      hitTestShape_(std::move(hitTestShape)),
      exclusionArea_(std::move(exclusionArea)),
      truncationMode_(truncationMode) {}

TextContainer TextContainer::insetting(const Size& delta, TextContainerInsetMode mode) const {
  if (delta.width == 0 && delta.height == 0) return *this;
  if (mode == TextContainerInsetMode::insetRect)
    return TextContainer(size_, inset_ + delta, hitTestShape_, exclusionArea_, truncationMode_);

  Size newSize(size_.width - (delta.width + delta.width), size_.height - (delta.height + delta.height));
  Size newInset = mode == TextContainerInsetMode::bounds ? inset_ - delta : inset_;
  // The box shrinks around its centre, so shapes keep their place relative to the text.
  Vector shift(-delta.width, -delta.height);
  std::optional<Shape> hitTestShape;
  if (hitTestShape_) hitTestShape = hitTestShape_->translated(shift);
  std::optional<TextContainerExclusionArea> exclusionArea;
  if (exclusionArea_) exclusionArea = exclusionArea_->translated(shift);
  return TextContainer(newSize, newInset, std::move(hitTestShape), std::move(exclusionArea), truncationMode_);
}

TextContainer::Standardized TextContainer::standardized() const {
  return {Vector(inset_.width, inset_.height), insetting(inset_, TextContainerInsetMode::bounds)};
}

bool TextContainer::contains(const Point& point) const {
  if (!bounds().contains(point)) return false;
  if (hitTestShape_ && !hitTestShape_->contains(point)) return false;
  if (!exclusionArea_) return true;
  bool inArea = exclusionArea_->shape().contains(point);
  return exclusionArea_->mode() == TextContainerExclusionMode::excludeShape ? !inArea : inArea;
}

std::string defaultTextForm(const TextContainer& container, TextNesting nesting) {
  return DefaultTextForm::record("TextContainer", nesting)
      .add("size", container.size())
      .add("inset", container.inset())
      .add("hitTestShape", container.hitTestShape())
      .add("exclusionArea", container.exclusionArea())
      .add("truncationMode", container.truncationMode())
      .build();
}

}  // namespace vellox

std::size_t std::hash<vellox::TextContainerExclusionArea>::operator()(
    const vellox::TextContainerExclusionArea& area) const noexcept {
  return vellox::hashing::fields(area.shape(), area.mode());
}

std::size_t std::hash<vellox::TextContainer>::operator()(const vellox::TextContainer& container) const noexcept {
  return vellox::hashing::fields(container.size(), container.inset(), container.hitTestShape(),
                                 container.exclusionArea(), container.truncationMode());
}
