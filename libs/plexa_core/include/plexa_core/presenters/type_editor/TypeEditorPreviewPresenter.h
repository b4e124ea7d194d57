#pragma once

#include <memory>
#include <optional>

#include "plexa_core/canvas/TypeEditorPreviewBackgroundComponent.h"
#include "plexa_core/canvas/TypeEditorPreviewContentComponent.h"
#include "plexa_core/canvas/TypeEditorPreviewDimensions.h"
#include "plexa_model/themes/ThemeValues.h"
#include "reactive/Property.h"
#include "vellox/scene/RelativeComponent.h"
#include "vellox/scene/TextMeasurer.h"

namespace plexa_core {

// Supplies the preview strip's dotted background across the view's width; the view reports
// every change of its width.
class TypeEditorPreviewBackgroundViewPresenter {
 public:
  TypeEditorPreviewBackgroundViewPresenter(TypeEditorPreviewDimensions dimensions, bool showDebugRects,
                                           plexa_model::ThemeValues themeValues);
  TypeEditorPreviewBackgroundViewPresenter(const TypeEditorPreviewBackgroundViewPresenter&) = delete;
  TypeEditorPreviewBackgroundViewPresenter& operator=(const TypeEditorPreviewBackgroundViewPresenter&) = delete;

  const TypeEditorPreviewDimensions& dimensions() const { return dimensions_; }
  bool showDebugRects() const { return showDebugRects_; }
  const plexa_model::ThemeValues& themeValues() const { return *themeValues_; }

  // The background for the latest width, 0 until the view reports one. Made on first use.
  const reactive::Property<TypeEditorPreviewBackgroundComponent>& componentProperty();
  void updateComponent(float forWidth);

 private:
  reactive::MutableProperty<float>& widthProperty();

  TypeEditorPreviewDimensions dimensions_;
  bool showDebugRects_;
  // Shared with the component mapping, which so needs nothing of the presenter itself.
  std::shared_ptr<const plexa_model::ThemeValues> themeValues_;
  std::optional<reactive::Property<TypeEditorPreviewBackgroundComponent>> componentProperty_;
  std::optional<reactive::MutableProperty<float>> widthProperty_;
};

// Supplies the component of the latest preview content: a sample element or relationship in
// the edited attributes, the multiple-selection note, or none for an empty preview.
class TypeEditorPreviewContentViewPresenter {
 public:
  TypeEditorPreviewContentViewPresenter(reactive::Property<std::optional<TypeEditorPreviewContent>> contentProperty,
                                        TypeEditorPreviewStrings strings, TypeEditorPreviewDimensions dimensions,
                                        bool showDebugRects, plexa_model::ThemeValues themeValues,
                                        std::shared_ptr<const vellox::TextMeasurer> textMeasurer);
  TypeEditorPreviewContentViewPresenter(const TypeEditorPreviewContentViewPresenter&) = delete;
  TypeEditorPreviewContentViewPresenter& operator=(const TypeEditorPreviewContentViewPresenter&) = delete;

  const reactive::Property<std::optional<TypeEditorPreviewContent>>& contentProperty() const { return contentProperty_; }
  bool showDebugRects() const { return showDebugRects_; }
  const TypeEditorPreviewContentComponentBuilder& componentBuilder() const { return *componentBuilder_; }

  // None for no content, and once this presenter is gone. Made on first use.
  const reactive::Property<std::optional<vellox::RelativeComponent>>& componentProperty();

 private:
  reactive::Property<std::optional<TypeEditorPreviewContent>> contentProperty_;
  bool showDebugRects_;
  // The component mapping holds it weakly, and with it this presenter.
  std::shared_ptr<const TypeEditorPreviewContentComponentBuilder> componentBuilder_;
  std::optional<reactive::Property<std::optional<vellox::RelativeComponent>>> componentProperty_;
};

// The type editor's live preview: what it shows, and the two view presenters the preview view
// binds to, each made on first request and kept. Every preview uses the standard dimensions.
class TypeEditorPreviewPresenter {
 public:
  TypeEditorPreviewPresenter(reactive::Property<std::optional<TypeEditorPreviewContent>> contentProperty,
                             TypeEditorPreviewStrings strings, bool showDebugRects, plexa_model::ThemeValues themeValues,
                             std::shared_ptr<const vellox::TextMeasurer> textMeasurer);
  TypeEditorPreviewPresenter(const TypeEditorPreviewPresenter&) = delete;
  TypeEditorPreviewPresenter& operator=(const TypeEditorPreviewPresenter&) = delete;

  const reactive::Property<std::optional<TypeEditorPreviewContent>>& contentProperty() const { return contentProperty_; }
  const TypeEditorPreviewStrings& strings() const { return strings_; }
  bool showDebugRects() const { return showDebugRects_; }
  const plexa_model::ThemeValues& themeValues() const { return themeValues_; }
  const std::shared_ptr<const vellox::TextMeasurer>& textMeasurer() const { return textMeasurer_; }

  const std::shared_ptr<TypeEditorPreviewBackgroundViewPresenter>& backgroundViewPresenter();
  const std::shared_ptr<TypeEditorPreviewContentViewPresenter>& contentViewPresenter();

 private:
  reactive::Property<std::optional<TypeEditorPreviewContent>> contentProperty_;
  TypeEditorPreviewStrings strings_;
  bool showDebugRects_;
  plexa_model::ThemeValues themeValues_;
  std::shared_ptr<const vellox::TextMeasurer> textMeasurer_;
  std::shared_ptr<TypeEditorPreviewBackgroundViewPresenter> backgroundViewPresenter_;
  std::shared_ptr<TypeEditorPreviewContentViewPresenter> contentViewPresenter_;
};

}  // namespace plexa_core
