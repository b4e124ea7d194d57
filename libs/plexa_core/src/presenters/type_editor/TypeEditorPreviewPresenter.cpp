#include "plexa_core/presenters/type_editor/TypeEditorPreviewPresenter.h"

#include <utility>

namespace plexa_core {

TypeEditorPreviewBackgroundViewPresenter::TypeEditorPreviewBackgroundViewPresenter(TypeEditorPreviewDimensions dimensions,
                                                                                   bool showDebugRects,
                                                                                   plexa_model::ThemeValues themeValues)
    : dimensions_(dimensions),
      showDebugRects_(showDebugRects),
      themeValues_(std::make_shared<const plexa_model::ThemeValues>(std::move(themeValues))) {}

reactive::MutableProperty<float>& TypeEditorPreviewBackgroundViewPresenter::widthProperty() {
  if (!widthProperty_) widthProperty_.emplace(0.0f);
  return *widthProperty_;
}

const reactive::Property<TypeEditorPreviewBackgroundComponent>& TypeEditorPreviewBackgroundViewPresenter::componentProperty() {
  if (!componentProperty_)
    componentProperty_.emplace(reactive::Property<float>(widthProperty())
                                   .map([dimensions = dimensions_, showDebugRects = showDebugRects_,
                                         themeValues = themeValues_](const float& width) {
                                     return TypeEditorPreviewBackgroundComponent(width, dimensions, showDebugRects,
                                                                                 *themeValues);
                                   }));
  return *componentProperty_;
}

void TypeEditorPreviewBackgroundViewPresenter::updateComponent(float forWidth) { widthProperty().setValue(forWidth); }

TypeEditorPreviewContentViewPresenter::TypeEditorPreviewContentViewPresenter(
    reactive::Property<std::optional<TypeEditorPreviewContent>> contentProperty, TypeEditorPreviewStrings strings,
    TypeEditorPreviewDimensions dimensions, bool showDebugRects, plexa_model::ThemeValues themeValues,
    std::shared_ptr<const vellox::TextMeasurer> textMeasurer)
    : contentProperty_(std::move(contentProperty)),
      showDebugRects_(showDebugRects),
      componentBuilder_(std::make_shared<const TypeEditorPreviewContentComponentBuilder>(
          std::move(strings), dimensions, std::move(themeValues), std::move(textMeasurer))) {}

const reactive::Property<std::optional<vellox::RelativeComponent>>&
TypeEditorPreviewContentViewPresenter::componentProperty() {
  if (!componentProperty_)
    componentProperty_.emplace(contentProperty_.map(
        [builder = std::weak_ptr<const TypeEditorPreviewContentComponentBuilder>(componentBuilder_),
         showDebugRects = showDebugRects_](
            const std::optional<TypeEditorPreviewContent>& content) -> std::optional<vellox::RelativeComponent> {
          std::shared_ptr<const TypeEditorPreviewContentComponentBuilder> current = builder.lock();
          if (!current || !content) return std::nullopt;
          return vellox::RelativeComponent(current->makeComponent(*content, showDebugRects));
        }));
  return *componentProperty_;
}

TypeEditorPreviewPresenter::TypeEditorPreviewPresenter(
    reactive::Property<std::optional<TypeEditorPreviewContent>> contentProperty, TypeEditorPreviewStrings strings,
    bool showDebugRects, plexa_model::ThemeValues themeValues, std::shared_ptr<const vellox::TextMeasurer> textMeasurer)
    : contentProperty_(std::move(contentProperty)),
      strings_(std::move(strings)),
      showDebugRects_(showDebugRects),
      themeValues_(std::move(themeValues)),
      textMeasurer_(std::move(textMeasurer)) {}

const std::shared_ptr<TypeEditorPreviewBackgroundViewPresenter>& TypeEditorPreviewPresenter::backgroundViewPresenter() {
  if (!backgroundViewPresenter_)
    backgroundViewPresenter_ = std::make_shared<TypeEditorPreviewBackgroundViewPresenter>(
        TypeEditorPreviewDimensions::standard(), showDebugRects_, themeValues_);
  return backgroundViewPresenter_;
}

const std::shared_ptr<TypeEditorPreviewContentViewPresenter>& TypeEditorPreviewPresenter::contentViewPresenter() {
  if (!contentViewPresenter_)
    contentViewPresenter_ = std::make_shared<TypeEditorPreviewContentViewPresenter>(
        contentProperty_, strings_, TypeEditorPreviewDimensions::standard(), showDebugRects_, themeValues_, textMeasurer_);
  return contentViewPresenter_;
}

}  // namespace plexa_core
