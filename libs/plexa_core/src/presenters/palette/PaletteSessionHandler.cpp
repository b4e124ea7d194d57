#include "plexa_core/presenters/palette/PaletteSessionHandler.h"

#include <utility>

#include "plexa_core/canvas/CanvasConvertors.h"
#include "plexa_core/store/ElementUndoableActions.h"
#include "plexa_core/store/SessionActions.h"
#include "plexa_core/store/TypeUndoableActions.h"
#include "plexa_model/diagram/ElementInitialGeometry.h"
#include "plexa_model/grid/GridRect.h"
#include "plexa_model/operations/ElementSetType.h"
#include "plexa_model/operations/ElementTypeChange.h"
#include "plexa_model/operations/InsertionMode.h"
#include "plexa_model/operations/RelationshipSetType.h"
#include "plexa_model/operations/RelationshipTypeChange.h"

namespace plexa_core {

namespace {

using ElementTypeIdentifier = toolwerk::IdentifierOf<plexa_model::ElementType>;
using RelationshipTypeIdentifier = toolwerk::IdentifierOf<plexa_model::RelationshipType>;

// The actions and specifications of one kind of type, so that each sequence is written once.
template <class Leaf>
struct PaletteTypeKindActions;

template <>
struct PaletteTypeKindActions<plexa_model::ElementType> {
  using CreateAction = ElementTypeCreateAction;
  using ChangeAction = ElementTypeChangeAction;
  using SetTypeAction = ElementSetTypeAction;

  static const plexa_model::ElementTypeValues* valuesIfOfKind(const plexa_model::ObjectTypeValues& values) {
    return values.elementTypeValueIfPresent();
  }
  static ChangeAction makeChange(const plexa_model::Diagram& diagram, ElementTypeIdentifier typeIdentifier,
                                 plexa_model::ElementTypeValues values,
                                 ObjectTypeChangeActionUndoGroupSpecification<plexa_model::ElementType> group) {
    plexa_model::ElementTypeChangeForwardSpecification forward{std::move(typeIdentifier), std::move(values)};
    auto backward = plexa_model::computeBackwardElementTypeChangeSpecification(diagram, forward);
    return ChangeAction{std::move(forward), std::move(backward), std::move(group)};
  }
  static SetTypeAction makeSetType(const DocumentState& state, ElementTypeIdentifier typeIdentifier,
                                   ObjectSetTypeActionUndoGroupSpecification<plexa_model::ElementType> group) {
    plexa_model::ElementSetTypeForwardSpecification forward{state.canvasState.selection.elementIdentifiers(),
                                                            std::move(typeIdentifier)};
    auto backward = plexa_model::computeBackwardElementSetTypeSpecification(state.diagram, forward);
    return SetTypeAction{std::move(forward), std::move(backward), std::move(group)};
  }
};

template <>
struct PaletteTypeKindActions<plexa_model::RelationshipType> {
  using CreateAction = RelationshipTypeCreateAction;
  using ChangeAction = RelationshipTypeChangeAction;
  using SetTypeAction = RelationshipSetTypeAction;

  static const plexa_model::RelationshipTypeValues* valuesIfOfKind(const plexa_model::ObjectTypeValues& values) {
    return values.relationshipTypeValueIfPresent();
  }
  static ChangeAction makeChange(const plexa_model::Diagram& diagram, RelationshipTypeIdentifier typeIdentifier,
                                 plexa_model::RelationshipTypeValues values,
                                 ObjectTypeChangeActionUndoGroupSpecification<plexa_model::RelationshipType> group) {
    plexa_model::RelationshipTypeChangeForwardSpecification forward{std::move(typeIdentifier), std::move(values)};
    auto backward = plexa_model::computeBackwardRelationshipTypeChangeSpecification(diagram, forward);
    return ChangeAction{std::move(forward), std::move(backward), std::move(group)};
  }
  static SetTypeAction makeSetType(const DocumentState& state, RelationshipTypeIdentifier typeIdentifier,
                                   ObjectSetTypeActionUndoGroupSpecification<plexa_model::RelationshipType> group) {
    plexa_model::RelationshipSetTypeForwardSpecification forward{state.canvasState.selection.relationshipIdentifiers(),
                                                                 std::move(typeIdentifier)};
    auto backward = plexa_model::computeBackwardRelationshipSetTypeSpecification(state.diagram, forward);
    return SetTypeAction{std::move(forward), std::move(backward), std::move(group)};
  }
};

// The identifier of the palette's kind, or null for the other kind.
template <class Leaf>
const toolwerk::IdentifierOf<Leaf>* paletteTypeIdentifierOfKind(const plexa_model::ObjectTypeIdentifier& identifier) {
  if constexpr (std::same_as<Leaf, plexa_model::ElementType>)
    return identifier.elementTypeValueIfPresent();
  else
    return identifier.relationshipTypeValueIfPresent();
}

}  // namespace

PaletteSessionHandler::PaletteSessionHandler(
    PaletteConfiguration configuration, std::shared_ptr<DocumentStore> store,
    std::shared_ptr<UUIDGenerator> uuidGenerator,
    std::shared_ptr<const CanvasViewScrollRectProvider> canvasViewScrollRectProvider,
    std::shared_ptr<const CanvasViewCoordinatesConvertor> canvasViewCoordinatesConvertor)
    : configuration_(std::move(configuration)),
      store_(std::move(store)),
      uuidGenerator_(std::move(uuidGenerator)),
      canvasViewScrollRectProvider_(std::move(canvasViewScrollRectProvider)),
      canvasViewCoordinatesConvertor_(std::move(canvasViewCoordinatesConvertor)) {}

bool PaletteSessionHandler::isAddOnCanvas() const {
  return configuration_.purpose == PalettePurpose::add && configuration_.location.is<PaletteLocation::Canvas>();
}

// ---- Placement --------------------------------------------------------------------------------

plexa_model::GridPoint PaletteSessionHandler::ElementPlacement::centerPoint(const DocumentState& state) const {
  const CanvasToGridConvertor toGrid(state.canvasState.scale, CanvasToGridRounding::toNearestOrEven());
  if (const PaletteLocation::Canvas* canvas = location.getIf<PaletteLocation::Canvas>()) {
    const vellox::Point position =
        coordinatesConvertor->convert(canvas->position, CanvasViewCoordiatesConversionDirection::fromViewToCanvas);
    return plexa_model::GridPoint(toGrid.convert(position.x), toGrid.convert(position.y));
  }
  const vellox::Rect scrollRect = coordinatesConvertor->convert(
      scrollRectProvider->provideScrollRect(), CanvasViewCoordiatesConversionDirection::fromViewToCanvas);
  const plexa_model::GridRect visibleRect(toGrid.convert(scrollRect.origin.x), toGrid.convert(scrollRect.origin.y),
                                          toGrid.convert(scrollRect.size.width),
                                          toGrid.convert(scrollRect.size.height));
  return plexa_model::computeCenterForElementInsertion(state.diagram, visibleRect);
}

PaletteSessionHandler::ElementPlacement PaletteSessionHandler::elementPlacement() const {
  return ElementPlacement{configuration_.location, canvasViewScrollRectProvider_, canvasViewCoordinatesConvertor_};
}

plexa_model::GridPoint PaletteSessionHandler::computeCenterPointForElement() const {
  return elementPlacement().centerPoint(store_->state());
}

std::optional<RelationshipInsertionAction> PaletteSessionHandler::makeRelationshipInsertionAction(
    toolwerk::IdentifierOf<plexa_model::Relationship> identifier, RelationshipTypeIdentifier typeIdentifier) const {
  return RelationshipInsertionAction::fromState(store_->state(), std::move(identifier), std::move(typeIdentifier),
                                                *uuidGenerator_);
}

// ---- The palette page ------------------------------------------------------------------------

void PaletteSessionHandler::didShowPaletteInitially(
    const std::optional<plexa_model::ObjectTypeIdentifier>& identifierOfSelectedType) {
  if (!isAddOnCanvas()) return;
  const bool isRelationshipIdentifier = identifierOfSelectedType && identifierOfSelectedType->isRelationshipType();
  if (!isElementPalette() || isRelationshipIdentifier) {
    updateTypeInObjectInsertionSession(identifierOfSelectedType);
    return;
  }
  auto typeDescriptor = identifierOfSelectedType
                            ? ObjectInsertionSessionTypeDescriptor<plexa_model::ElementType>::existing(
                                  identifierOfSelectedType->elementTypeValue())
                            : ObjectInsertionSessionTypeDescriptor<plexa_model::ElementType>::missing();
  store_->dispatch(
      ElementInsertionSessionAction::begin(false, std::move(typeDescriptor), computeCenterPointForElement()));
}

void PaletteSessionHandler::didChangeSelectionInPalette(
    const plexa_model::ObjectTypeIdentifier& identifierOfSelectedType) {
  if (!isAddOnCanvas()) return;
  if (isElementPalette()) {
    if (const ElementTypeIdentifier* element = identifierOfSelectedType.elementTypeValueIfPresent())
      store_->dispatch(ElementInsertionSessionAction::updateTypeViaPalette(
          ObjectInsertionSessionTypeDescriptor<plexa_model::ElementType>::existing(*element)));
  } else if (const RelationshipTypeIdentifier* relationship =
                 identifierOfSelectedType.relationshipTypeValueIfPresent()) {
    store_->dispatch(RelationshipInsertionSessionAction::updateType(
        ObjectInsertionSessionTypeDescriptor<plexa_model::RelationshipType>::existing(*relationship)));
  }
}

void PaletteSessionHandler::confirmInPalette(const plexa_model::ObjectTypeIdentifier& identifierOfSelectedType) {
  const bool isAdd = configuration_.purpose == PalettePurpose::add;
  if (isElementPalette()) {
    const ElementTypeIdentifier* element = identifierOfSelectedType.elementTypeValueIfPresent();
    if (element == nullptr) return;
    if (isAdd)
      insertElement(*element);
    else
      dispatchSetType<plexa_model::ElementType>(
          *element, ObjectSetTypeActionUndoGroupSpecification<plexa_model::ElementType>::none());
    return;
  }
  const RelationshipTypeIdentifier* relationship = identifierOfSelectedType.relationshipTypeValueIfPresent();
  if (relationship == nullptr) return;
  if (isAdd)
    insertRelationship(*relationship);
  else
    dispatchSetType<plexa_model::RelationshipType>(
        *relationship, ObjectSetTypeActionUndoGroupSpecification<plexa_model::RelationshipType>::none());
}

void PaletteSessionHandler::insertElement(const ElementTypeIdentifier& typeIdentifier) {
  toolwerk::IdentifierOf<plexa_model::Element> elementIdentifier(uuidGenerator_->generate());
  store_->dispatch(ElementInsertionAction{std::move(elementIdentifier), typeIdentifier, computeCenterPointForElement(),
                                          plexa_model::ElementCaption::empty(), false});
}

void PaletteSessionHandler::insertRelationship(const RelationshipTypeIdentifier& typeIdentifier) {
  toolwerk::IdentifierOf<plexa_model::Relationship> relationshipIdentifier(uuidGenerator_->generate());
  if (std::optional<RelationshipInsertionAction> action =
          makeRelationshipInsertionAction(std::move(relationshipIdentifier), typeIdentifier))
    store_->dispatch(*action);
}

// ---- The insertion session --------------------------------------------------------------------

void PaletteSessionHandler::willNavigateToTypeEditor(const plexa_model::ObjectTypeAttributes& initialTypeAttributes) {
  if (!isAddOnCanvas()) return;
  // The preview draws only the attributes; the title is the editor's business.
  if (isElementPalette()) {
    if (const plexa_model::ElementTypeAttributes* attributes = initialTypeAttributes.elementTypeValueIfPresent())
      store_->dispatch(ElementInsertionSessionAction::updateTypeViaPalette(
          ObjectInsertionSessionTypeDescriptor<plexa_model::ElementType>::edited(
              plexa_model::ElementTypeValues(*attributes))));
  } else if (const plexa_model::RelationshipTypeAttributes* attributes =
                 initialTypeAttributes.relationshipTypeValueIfPresent()) {
    store_->dispatch(RelationshipInsertionSessionAction::updateType(
        ObjectInsertionSessionTypeDescriptor<plexa_model::RelationshipType>::edited(
            plexa_model::RelationshipTypeValues(*attributes))));
  }
}

void PaletteSessionHandler::updateTypeInObjectInsertionSession(
    const std::optional<plexa_model::ObjectTypeIdentifier>& typeIdentifier) {
  if (isElementPalette()) {
    using Descriptor = ObjectInsertionSessionTypeDescriptor<plexa_model::ElementType>;
    if (!typeIdentifier) {
      store_->dispatch(ElementInsertionSessionAction::updateTypeViaPalette(Descriptor::missing()));
    } else if (const ElementTypeIdentifier* element = typeIdentifier->elementTypeValueIfPresent()) {
      store_->dispatch(ElementInsertionSessionAction::updateTypeViaPalette(Descriptor::existing(*element)));
    }
    return;
  }
  using Descriptor = ObjectInsertionSessionTypeDescriptor<plexa_model::RelationshipType>;
  if (!typeIdentifier) {
    store_->dispatch(RelationshipInsertionSessionAction::updateType(Descriptor::missing()));
  } else if (const RelationshipTypeIdentifier* relationship = typeIdentifier->relationshipTypeValueIfPresent()) {
    store_->dispatch(RelationshipInsertionSessionAction::updateType(Descriptor::existing(*relationship)));
  }
}

void PaletteSessionHandler::finishInsertionSessionIfAddOnCanvas() {
  if (!isAddOnCanvas()) return;
  if (isElementPalette())
    store_->dispatch(ElementInsertionSessionAction::finish());
  else
    store_->dispatch(RelationshipInsertionSessionAction::finish());
}

void PaletteSessionHandler::willClosePalette() { finishInsertionSessionIfAddOnCanvas(); }

// ---- The type editor --------------------------------------------------------------------------

void PaletteSessionHandler::confirmInTypeEditor(const PaletteTypeEditorMode& mode,
                                                const plexa_model::ObjectTypeValues& typeValues) {
  if (const plexa_model::ElementTypeValues* values = typeValues.elementTypeValueIfPresent())
    confirmTypeInTypeEditor<plexa_model::ElementType>(mode, *values);
  else
    confirmTypeInTypeEditor<plexa_model::RelationshipType>(mode, typeValues.relationshipTypeValue());
}

template <class Leaf>
void PaletteSessionHandler::confirmTypeInTypeEditor(const PaletteTypeEditorMode& mode,
                                                    const typename Leaf::Values& values) {
  using Actions = PaletteTypeKindActions<Leaf>;
  using CreateGroup = ObjectTypeCreateActionUndoGroupSpecification<Leaf>;
  using ChangeGroup = ObjectTypeChangeActionUndoGroupSpecification<Leaf>;
  using SetTypeGroup = ObjectSetTypeActionUndoGroupSpecification<Leaf>;
  using ObjectIdentifier = toolwerk::IdentifierOf<typename TypedObjectOf<Leaf>::type>;
  constexpr plexa_model::ObjectTypeKind kind = Leaf::kind;

  // The edited type, for `edit`; none for a new type. A mode of the other kind does nothing.
  std::optional<toolwerk::IdentifierOf<Leaf>> editedType;
  if (mode.is<PaletteTypeEditorMode::CreateNew>()) {
    if (mode.as<PaletteTypeEditorMode::CreateNew>().typeKind != kind) return;
  } else if (mode.is<PaletteTypeEditorMode::Duplicate>()) {
    if (Actions::valuesIfOfKind(mode.as<PaletteTypeEditorMode::Duplicate>().values) == nullptr) return;
  } else {
    const plexa_model::ObjectTypeIdentifier identifier = mode.as<PaletteTypeEditorMode::Edit>().type.identifier();
    const toolwerk::IdentifierOf<Leaf>* ofKind = paletteTypeIdentifierOfKind<Leaf>(identifier);
    if (ofKind == nullptr) return;
    editedType = *ofKind;
  }

  const bool isAdd = configuration_.purpose == PalettePurpose::add;
  if (isAdd && !editedType) {
    toolwerk::IdentifierOf<Leaf> typeIdentifier(uuidGenerator_->generate());
    ObjectIdentifier objectIdentifier(uuidGenerator_->generate());
    dispatchTypeCreation<Leaf>(typeIdentifier, values, CreateGroup::objectInsertion(objectIdentifier));
    if constexpr (kind == plexa_model::ObjectTypeKind::elementType)
      dispatchElementInsertionFromState(std::move(objectIdentifier), std::move(typeIdentifier));
    else
      dispatchRelationshipInsertionFromState(std::move(objectIdentifier), std::move(typeIdentifier));
  } else if (isAdd) {
    ObjectIdentifier objectIdentifier(uuidGenerator_->generate());
    dispatchTypeChange<Leaf>(*editedType, values, ChangeGroup::none());
    if constexpr (kind == plexa_model::ObjectTypeKind::elementType)
      dispatchElementInsertionFromState(std::move(objectIdentifier), std::move(*editedType));
    else
      dispatchRelationshipInsertionFromState(std::move(objectIdentifier), std::move(*editedType));
  } else if (!editedType) {
    std::string token = uuidGenerator_->generate();
    toolwerk::IdentifierOf<Leaf> typeIdentifier(uuidGenerator_->generate());
    dispatchTypeCreation<Leaf>(typeIdentifier, values, CreateGroup::objectSetType(token));
    dispatchSetType<Leaf>(std::move(typeIdentifier), SetTypeGroup::typeCreation(std::move(token)));
  } else {
    std::string token = uuidGenerator_->generate();
    dispatchTypeChange<Leaf>(*editedType, values, ChangeGroup::objectSetType(token));
    dispatchSetType<Leaf>(std::move(*editedType), SetTypeGroup::typeEdit(std::move(token)));
  }
}

void PaletteSessionHandler::willCloseTypeEditor(bool didConfirm, const PaletteTypeEditorMode& mode,
                                                const plexa_model::ObjectTypeValues& typeValues) {
  finishInsertionSessionIfAddOnCanvas();
  if (didConfirm || mode.is<PaletteTypeEditorMode::Edit>()) return;
  // The type the user was making is kept, with the values the editor shows now.
  if (const plexa_model::ElementTypeValues* values = typeValues.elementTypeValueIfPresent()) {
    dispatchTypeCreation<plexa_model::ElementType>(
        ElementTypeIdentifier(uuidGenerator_->generate()), *values,
        ObjectTypeCreateActionUndoGroupSpecification<plexa_model::ElementType>::none());
  } else {
    dispatchTypeCreation<plexa_model::RelationshipType>(
        RelationshipTypeIdentifier(uuidGenerator_->generate()), typeValues.relationshipTypeValue(),
        ObjectTypeCreateActionUndoGroupSpecification<plexa_model::RelationshipType>::none());
  }
}

// ---- Dispatching by function of the state ----------------------------------------------------

template <class Leaf>
void PaletteSessionHandler::dispatchTypeCreation(toolwerk::IdentifierOf<Leaf> typeIdentifier,
                                                 const typename Leaf::Values& values,
                                                 const auto& undoGroupSpecification) {
  using CreateAction = typename PaletteTypeKindActions<Leaf>::CreateAction;
  store_->dispatchFromState([typeIdentifier = std::move(typeIdentifier), values,
                             group = undoGroupSpecification](const DocumentState&) -> std::optional<CreateAction> {
    plexa_model::ObjectTypeInsertionSpecification<Leaf> insertion(typeIdentifier, values,
                                                                  plexa_model::InsertionMode::append());
    return CreateAction{plexa_model::TypesInsertionSpecification(std::move(insertion)),
                        plexa_model::TypesRemovalSpecification(typeIdentifier), group};
  });
}

template <class Leaf>
void PaletteSessionHandler::dispatchTypeChange(toolwerk::IdentifierOf<Leaf> typeIdentifier,
                                               const typename Leaf::Values& values,
                                               const auto& undoGroupSpecification) {
  using Actions = PaletteTypeKindActions<Leaf>;
  store_->dispatchFromState([typeIdentifier = std::move(typeIdentifier), values, group = undoGroupSpecification](
                                const DocumentState& state) -> std::optional<typename Actions::ChangeAction> {
    return Actions::makeChange(state.diagram, typeIdentifier, values, group);
  });
}

template <class Leaf>
void PaletteSessionHandler::dispatchSetType(toolwerk::IdentifierOf<Leaf> typeIdentifier,
                                            const auto& undoGroupSpecification) {
  using Actions = PaletteTypeKindActions<Leaf>;
  store_->dispatchFromState([typeIdentifier = std::move(typeIdentifier), group = undoGroupSpecification](
                                const DocumentState& state) -> std::optional<typename Actions::SetTypeAction> {
    return Actions::makeSetType(state, typeIdentifier, group);
  });
}

void PaletteSessionHandler::dispatchElementInsertionFromState(
    toolwerk::IdentifierOf<plexa_model::Element> elementIdentifier, ElementTypeIdentifier typeIdentifier) {
  store_->dispatchFromState([placement = elementPlacement(), elementIdentifier = std::move(elementIdentifier),
                             typeIdentifier = std::move(typeIdentifier)](
                                const DocumentState& state) -> std::optional<ElementInsertionAction> {
    return ElementInsertionAction{elementIdentifier, typeIdentifier, placement.centerPoint(state),
                                  plexa_model::ElementCaption::empty(), false};
  });
}

void PaletteSessionHandler::dispatchRelationshipInsertionFromState(
    toolwerk::IdentifierOf<plexa_model::Relationship> relationshipIdentifier,
    RelationshipTypeIdentifier typeIdentifier) {
  // Without a relationship insertion ending on an element nothing is inserted; a type made or
  // changed for it stays.
  store_->dispatchFromState([uuidGenerator = uuidGenerator_, relationshipIdentifier = std::move(relationshipIdentifier),
                             typeIdentifier = std::move(typeIdentifier)](const DocumentState& state) {
    return RelationshipInsertionAction::fromState(state, relationshipIdentifier, typeIdentifier, *uuidGenerator);
  });
}

}  // namespace plexa_core
