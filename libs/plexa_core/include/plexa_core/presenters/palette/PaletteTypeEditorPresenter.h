#pragma once

#include <memory>
#include <optional>
#include <variant>

#include "plexa_core/presenters/palette/PaletteConfiguration.h"
#include "plexa_core/presenters/palette/PaletteSessionHandler.h"
#include "plexa_core/presenters/palette/PaletteTypeEditorConfirmButtonTitle.h"
#include "plexa_core/presenters/palette/PaletteTypeEditorHeaderTitle.h"
#include "plexa_core/presenters/palette/PaletteTypeEditorMode.h"
#include "plexa_core/presenters/type_editor/TypeEditorFormPresenter.h"
#include "plexa_core/presenters/type_editor/TypeEditorPresenter.h"
#include "plexa_model/themes/ThemeValues.h"
#include "reactive/Disposable.h"
#include "reactive/Property.h"
#include "reactive/Signal.h"
#include "vellox/scene/TextMeasurer.h"

namespace plexa_core {

// The palette popover's inline type editor: creates, duplicates or edits one type without
// leaving the canvas. It hosts the element or relationship form in the type editor shell, keeps
// the canvas's insertion preview in step with the edited attributes (add palettes on the canvas
// only) and hands the confirmed values to the popover's session handler, which creates or
// changes the type and uses it.
class PaletteTypeEditorPresenter : public std::enable_shared_from_this<PaletteTypeEditorPresenter> {
 private:
  struct ConstructionToken {};

 public:
  // Builds the form from the mode's values and starts following its attributes.
  static std::shared_ptr<PaletteTypeEditorPresenter> make(PaletteConfiguration configuration,
                                                          PaletteTypeEditorMode editorMode, TypeEditorStrings strings,
                                                          bool showDebugRectsInPreview,
                                                          plexa_model::ThemeValues themeValues,
                                                          std::shared_ptr<PaletteSessionHandler> sessionHandler,
                                                          std::shared_ptr<const vellox::TextMeasurer> textMeasurer);

  PaletteTypeEditorPresenter(ConstructionToken, PaletteConfiguration configuration, PaletteTypeEditorMode editorMode,
                             TypeEditorStrings strings, bool showDebugRectsInPreview,
                             plexa_model::ThemeValues themeValues, std::shared_ptr<PaletteSessionHandler> sessionHandler,
                             std::shared_ptr<const vellox::TextMeasurer> textMeasurer);
  PaletteTypeEditorPresenter(const PaletteTypeEditorPresenter&) = delete;
  PaletteTypeEditorPresenter& operator=(const PaletteTypeEditorPresenter&) = delete;

  const PaletteConfiguration& configuration() const { return configuration_; }
  const PaletteTypeEditorMode& editorMode() const { return editorMode_; }

  // A new or an edited type, of the mode's kind.
  PaletteTypeEditorHeaderTitle headerTitle() const { return headerTitle_; }
  // "use" for an add palette, "set" for a set palette.
  PaletteTypeEditorConfirmButtonTitle confirmButtonTitle() const { return confirmButtonTitle_; }
  // The shell; its preview shows for a set palette or at the toolbar, not for an add palette on
  // the canvas, where the canvas itself previews the edit.
  TypeEditorPresenter& editorPresenter();
  // The form, of the mode's kind, made from the mode's values.
  const TypeEditorActiveFormPresenter& activeFormPresenter() const { return activeFormPresenter_; }

  // The view pops back to the palette page.
  reactive::Signal<std::monostate> wantsNavigateBackSignal() const { return wantsNavigateBackPipe_.output; }
  // The view closes the popover.
  reactive::Signal<std::monostate> wantsCloseSignal() const { return wantsClosePipe_.output; }

  // The popover starts moving to this page: the canvas preview takes the form's attributes.
  void willNavigateFromPalette();
  // Commits a pending draft of the form, hands the values to the session handler, then asks to
  // close.
  void confirm();
  // Back to the palette page; nothing else changes.
  void discard();
  // The popover is about to close, confirmed or not.
  void willClose();

 private:
  void attributesDidChange(const plexa_model::ObjectTypeAttributes& attributes);

  PaletteConfiguration configuration_;
  PaletteTypeEditorMode editorMode_;
  TypeEditorStrings strings_;
  bool showDebugRectsInPreview_;
  plexa_model::ThemeValues themeValues_;
  std::shared_ptr<PaletteSessionHandler> sessionHandler_;
  std::shared_ptr<const vellox::TextMeasurer> textMeasurer_;
  PaletteTypeEditorHeaderTitle headerTitle_;
  PaletteTypeEditorConfirmButtonTitle confirmButtonTitle_;
  TypeEditorActiveFormPresenter activeFormPresenter_;
  TypeEditorFormPresenter formPresenter_;
  reactive::Property<plexa_model::ObjectTypeValues> currentValuesProperty_;
  reactive::Property<plexa_model::ObjectTypeAttributes> currentAttributesProperty_;
  std::unique_ptr<TypeEditorPresenter> editorPresenter_;
  bool didConfirm_ = false;
  reactive::Pipe<std::monostate> wantsNavigateBackPipe_ = reactive::Signal<std::monostate>::pipe();
  reactive::Pipe<std::monostate> wantsClosePipe_ = reactive::Signal<std::monostate>::pipe();
  reactive::Disposable attributesObservation_;
};

}  // namespace plexa_core
