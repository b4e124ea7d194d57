#include "plexa_core/presenters/palette/PaletteTypeEditorPresenter.h"

#include <utility>

namespace plexa_core {

namespace {

plexa_model::ObjectTypeValues paletteTypeEditorInitialValues(const PaletteTypeEditorMode& mode) {
  if (mode.is<PaletteTypeEditorMode::CreateNew>())
    return plexa_model::ObjectTypeValues::defaultForKind(mode.as<PaletteTypeEditorMode::CreateNew>().typeKind);
  if (mode.is<PaletteTypeEditorMode::Duplicate>()) return mode.as<PaletteTypeEditorMode::Duplicate>().values;
  return mode.as<PaletteTypeEditorMode::Edit>().type.values();
}

PaletteTypeEditorHeaderTitle paletteTypeEditorHeaderTitle(const PaletteTypeEditorMode& mode,
                                                          plexa_model::ObjectTypeKind kind) {
  const bool isElement = kind == plexa_model::ObjectTypeKind::elementType;
  if (mode.is<PaletteTypeEditorMode::Edit>())
    return isElement ? PaletteTypeEditorHeaderTitle::editElementType : PaletteTypeEditorHeaderTitle::editRelationshipType;
  return isElement ? PaletteTypeEditorHeaderTitle::newElementType : PaletteTypeEditorHeaderTitle::newRelationshipType;
}

TypeEditorActiveFormPresenter paletteTypeEditorActiveForm(const plexa_model::ObjectTypeValues& values,
                                                          const plexa_model::ThemeValues& themeValues) {
  if (const plexa_model::ElementTypeValues* element = values.elementTypeValueIfPresent())
    return TypeEditorActiveFormPresenter::elementType(
        std::make_shared<ElementTypeEditorActiveFormPresenter>(*element, themeValues));
  return TypeEditorActiveFormPresenter::relationshipType(
      std::make_shared<RelationshipTypeEditorActiveFormPresenter>(values.relationshipTypeValue(), themeValues));
}

TypeEditorFormPresenter paletteTypeEditorFormOf(const TypeEditorActiveFormPresenter& activeForm) {
  if (std::shared_ptr<ElementTypeEditorActiveFormPresenter> element = activeForm.elementTypeForm())
    return TypeEditorFormPresenter::elementType(ElementTypeEditorFormPresenter::active(std::move(element)));
  return TypeEditorFormPresenter::relationshipType(
      RelationshipTypeEditorFormPresenter::active(activeForm.relationshipTypeForm()));
}

}  // namespace

std::shared_ptr<PaletteTypeEditorPresenter> PaletteTypeEditorPresenter::make(
    PaletteConfiguration configuration, PaletteTypeEditorMode editorMode, TypeEditorStrings strings,
    bool showDebugRectsInPreview, plexa_model::ThemeValues themeValues,
    std::shared_ptr<PaletteSessionHandler> sessionHandler, std::shared_ptr<const vellox::TextMeasurer> textMeasurer) {
  auto presenter = std::make_shared<PaletteTypeEditorPresenter>(
      ConstructionToken{}, std::move(configuration), std::move(editorMode), std::move(strings), showDebugRectsInPreview,
      std::move(themeValues), std::move(sessionHandler), std::move(textMeasurer));
  // Only later changes: the initial attributes reach the canvas when the page comes up.
  presenter->attributesObservation_ = presenter->currentAttributesProperty_.signal().observe(
      [weak = std::weak_ptr(presenter)](const plexa_model::ObjectTypeAttributes& attributes) {
        if (std::shared_ptr<PaletteTypeEditorPresenter> strong = weak.lock()) strong->attributesDidChange(attributes);
      });
  return presenter;
}

PaletteTypeEditorPresenter::PaletteTypeEditorPresenter(ConstructionToken, PaletteConfiguration configuration,
                                                       PaletteTypeEditorMode editorMode, TypeEditorStrings strings,
                                                       bool showDebugRectsInPreview,
                                                       plexa_model::ThemeValues themeValues,
                                                       std::shared_ptr<PaletteSessionHandler> sessionHandler,
                                                       std::shared_ptr<const vellox::TextMeasurer> textMeasurer)
    : configuration_(std::move(configuration)),
      editorMode_(std::move(editorMode)),
      strings_(std::move(strings)),
      showDebugRectsInPreview_(showDebugRectsInPreview),
      themeValues_(std::move(themeValues)),
      sessionHandler_(std::move(sessionHandler)),
      textMeasurer_(std::move(textMeasurer)),
      headerTitle_(PaletteTypeEditorHeaderTitle::newElementType),
      confirmButtonTitle_(configuration_.purpose == PalettePurpose::add ? PaletteTypeEditorConfirmButtonTitle::use
                                                                        : PaletteTypeEditorConfirmButtonTitle::set),
      activeFormPresenter_(paletteTypeEditorActiveForm(paletteTypeEditorInitialValues(editorMode_), themeValues_)),
      formPresenter_(paletteTypeEditorFormOf(activeFormPresenter_)),
      currentValuesProperty_(activeFormPresenter_.makeValuesProperty()),
      currentAttributesProperty_(activeFormPresenter_.makeAttributesProperty()) {
  headerTitle_ = paletteTypeEditorHeaderTitle(editorMode_, currentValuesProperty_.value().kind());
}

TypeEditorPresenter& PaletteTypeEditorPresenter::editorPresenter() {
  if (!editorPresenter_) {
    // On the canvas an add palette previews the edit on the canvas itself.
    const bool showPreview =
        configuration_.purpose == PalettePurpose::set || configuration_.location.is<PaletteLocation::Toolbar>();
    editorPresenter_ = std::make_unique<TypeEditorPresenter>(
        reactive::Property<TypeEditorFormPresenter>(reactive::MutableProperty<TypeEditorFormPresenter>(formPresenter_)),
        showPreview, strings_, themeValues_, showDebugRectsInPreview_, textMeasurer_);
  }
  return *editorPresenter_;
}

void PaletteTypeEditorPresenter::willNavigateFromPalette() {
  sessionHandler_->willNavigateToTypeEditor(currentAttributesProperty_.value());
}

void PaletteTypeEditorPresenter::confirm() {
  // Pending edits of the shown form (a title still being typed) belong to the values.
  editorPresenter().formPresenterProperty().value().visit([](const auto& form) {
    if constexpr (requires { form.form.activeForm(); }) {
      if (form.form.isActive()) form.form.activeForm()->commitDraft();
    }
  });
  sessionHandler_->confirmInTypeEditor(editorMode_, currentValuesProperty_.value());
  didConfirm_ = true;
  wantsClosePipe_.input.send(std::monostate{});
}

void PaletteTypeEditorPresenter::discard() { wantsNavigateBackPipe_.input.send(std::monostate{}); }

void PaletteTypeEditorPresenter::willClose() {
  sessionHandler_->willCloseTypeEditor(didConfirm_, editorMode_, currentValuesProperty_.value());
}

void PaletteTypeEditorPresenter::attributesDidChange(const plexa_model::ObjectTypeAttributes& attributes) {
  // The session handler retypes the insertion preview only for an add palette on the canvas,
  // and only with attributes of the palette's kind.
  sessionHandler_->willNavigateToTypeEditor(attributes);
}

}  // namespace plexa_core
