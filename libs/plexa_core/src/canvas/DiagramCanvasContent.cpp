#include "plexa_core/canvas/DiagramCanvasContent.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <ranges>
#include <string>
#include <utility>
#include <vector>

#include "basewerk/Runs.h"
#include "plexa_core/canvas/CanvasLayers.h"
#include "plexa_core/canvas/CanvasObjectIdentifiers.h"
#include "plexa_core/canvas/ElementCanvasObject.h"
#include "plexa_core/canvas/RelationshipCanvasObject.h"
#include "plexa_core/canvas/RelationshipLabelCanvasObject.h"
#include "plexa_core/canvas/SharedObjectTypes.h"
#include "plexa_model/diagram/DiagramTypeQueries.h"
#include "plexa_model/diagram/RelationshipEndAnchorAttachmentDescriptor.h"
#include "plexa_model/diagram/RelationshipLabelPlacement.h"
#include "plexa_model/operations/ObjectsGeometryChange.h"

namespace plexa_core::canvas_content {

namespace {

// What every new object is built with.
struct DiagramObjectBuildContext {
  const plexa_model::Diagram& diagram;
  const ObjectStrings& objectStrings;
  const CanvasSelection& selection;
  const std::shared_ptr<const plexa_model::ThemeValues>& themeValues;
  const std::shared_ptr<const DynamicColorSet>& dynamicColorSet;
  // Made once for a build (and once for each of its runs on several threads, see buildInRuns):
  // every object built gets a pointer to it.
  const SharedCanvasScaleContext scaleContext;
  const DebugState& debugState;
  const std::shared_ptr<const vellox::TextMeasurer>& textMeasurer;
  mutable SharedObjectTypes<plexa_model::ElementType> elementTypes;
  mutable SharedObjectTypes<plexa_model::RelationshipType> relationshipTypes;
  // Made once: every element object built shares it.
  const std::shared_ptr<const std::string> elementCaptionPlaceholder =
      std::make_shared<const std::string>(objectStrings.elementCaptionPlaceholderString);
};

struct BuiltDiagramCanvasObject {
  vellox::CanvasObjectInsertionPath path;
  vellox::AnyCanvasObject object;
};

ElementDebugAppearance elementDebugAppearanceFor(const DebugState& debugState) {
  return ElementDebugAppearance{
      ElementBodyDebugAppearance{debugState.elementBodyGeometryOverlayShown},
      ElementCaptionDebugAppearance{debugState.textDebugAppearanceEnabled, debugState.elementCaptionGeometryOverlayShown}};
}

// The end as the diagram attaches it, with no geometry change pending.
RelationshipCanvasObject::AttachmentDescriptor attachedRelationshipEnd(
    const plexa_model::Diagram& diagram, const plexa_model::Diagram::AttachmentIdentifier& attachmentIdentifier) {
  return RelationshipCanvasObject::AttachmentDescriptor::attached(
      plexa_model::RelationshipEndInteractiveAnchorAttachmentDescriptor::fromAnchorAttachmentDescriptor(
          plexa_model::computeAnchorAttachmentDescriptor(diagram, attachmentIdentifier,
                                                         plexa_model::ObjectsGeometryChange::empty())));
}

// What the objects of one kind share, read once per build.
struct DiagramObjectAppearances {
  ElementDebugAppearance element;
  RelationshipDebugAppearance relationship;
  RelationshipLabelDebugAppearance label;

  explicit DiagramObjectAppearances(const DebugState& debugState)
      : element(elementDebugAppearanceFor(debugState)),
        relationship{debugState.relationshipsBoundingRectsShown, debugState.relationshipsActiveAreasShown},
        label{debugState.textDebugAppearanceEnabled} {}
};

vellox::AnyCanvasObject makeDiagramElementObject(const DiagramObjectBuildContext& context,
                                                 const DiagramObjectAppearances& appearances,
                                                 plexa_model::Element element) {
  const plexa_model::ElementType& elementType = plexa_model::loadElementType(context.diagram, element.typeIdentifier);
  return ElementCanvasObject(std::move(element), context.elementTypes.of(elementType),
                             context.elementCaptionPlaceholder, ElementInteractionState::initial, std::nullopt,
                             appearances.element, context.themeValues, context.dynamicColorSet, context.scaleContext,
                             context.textMeasurer);
}

vellox::AnyCanvasObject makeDiagramRelationshipObject(const DiagramObjectBuildContext& context,
                                                      const DiagramObjectAppearances& appearances,
                                                      plexa_model::Relationship relationship) {
  const plexa_model::Diagram& diagram = context.diagram;
  const plexa_model::RelationshipType& relationshipType =
      plexa_model::loadRelationshipType(diagram, relationship.typeIdentifier);
  const plexa_model::AttachmentKind sourceKind = diagram.loadAttachment(relationship.sourceAttachmentIdentifier).kind;
  const plexa_model::AttachmentKind targetKind = diagram.loadAttachment(relationship.targetAttachmentIdentifier).kind;
  auto sourceDescriptor = attachedRelationshipEnd(diagram, relationship.sourceAttachmentIdentifier);
  auto targetDescriptor = attachedRelationshipEnd(diagram, relationship.targetAttachmentIdentifier);
  return RelationshipCanvasObject(std::move(relationship), context.relationshipTypes.of(relationshipType),
                                  RelationshipInteractionState{},
                                  std::nullopt, std::nullopt, std::nullopt, std::move(sourceDescriptor),
                                  std::move(targetDescriptor), sourceKind, targetKind, appearances.relationship,
                                  context.themeValues, context.dynamicColorSet, context.scaleContext);
}

vellox::AnyCanvasObject makeDiagramRelationshipLabelObject(const DiagramObjectBuildContext& context,
                                                           const DiagramObjectAppearances& appearances,
                                                           plexa_model::RelationshipLabel label) {
  const plexa_model::Diagram& diagram = context.diagram;
  const plexa_model::SubGridPoint connectionPoint = plexa_model::connectionPointForRelationshipLabel(
      diagram, label.identifier, plexa_model::ObjectsGeometryChange::empty());
  const plexa_model::RelationshipLabelStyle& labelStyle = plexa_model::styleOfRelationshipLabel(diagram, label.identifier);
  // A label shows selected exactly while its relationship is.
  RelationshipLabelInteractionState interactionState;
  interactionState.isSelected = context.selection.containsRelationship(label.relationshipIdentifier);
  return RelationshipLabelCanvasObject(std::move(label), connectionPoint, std::move(interactionState), std::nullopt,
                                       std::nullopt, labelStyle, appearances.label, context.themeValues,
                                       context.dynamicColorSet, context.scaleContext);
}

// Fewer objects of a kind than twice this are built on one thread.
constexpr std::size_t objectsPerBuildingThread = 128;

// The canvas objects `make` builds of the diagram objects, in runs on several threads where there
// are many: each run's in the order given, the runs in order. A run builds with a context of its
// own, which holds the shared types and values of `context` apart (see heldApart). The first
// object that fails, in order, is the failure thrown.
template <class DiagramObjects, class Make>
std::vector<std::vector<vellox::AnyCanvasObject>> buildInRuns(const DiagramObjectBuildContext& context,
                                                              const DiagramObjects& diagramObjects, Make&& make) {
  std::vector<const std::ranges::range_value_t<DiagramObjects>*> objects;
  objects.reserve(diagramObjects.size());
  for (const auto& object : diagramObjects) objects.push_back(&object);
  const basewerk::RunShare share = basewerk::runShareFor(objects.size(), objectsPerBuildingThread);
  const std::size_t runs = share.runs;
  std::vector<std::vector<vellox::AnyCanvasObject>> built(runs);
  basewerk::doRunsOnThreads(runs, share.threads, [&](std::size_t run) {
    // The shared values the run's objects hold, each counted apart from the other runs'.
    const std::shared_ptr<const plexa_model::ThemeValues> themeValues = heldApart(context.themeValues);
    const std::shared_ptr<const DynamicColorSet> dynamicColorSet = heldApart(context.dynamicColorSet);
    const std::shared_ptr<const vellox::TextMeasurer> textMeasurer = heldApart(context.textMeasurer);
    const DiagramObjectBuildContext runContext{context.diagram,
                                              context.objectStrings,
                                              context.selection,
                                              themeValues,
                                              dynamicColorSet,
                                              context.scaleContext.get(),
                                              context.debugState,
                                              textMeasurer,
                                              context.elementTypes.heldApart(),
                                              context.relationshipTypes.heldApart(),
                                              heldApart(context.elementCaptionPlaceholder)};
    const basewerk::RunItems part = basewerk::itemsOfRun(objects.size(), run, runs);
    built[run].reserve(part.end - part.begin);
    for (std::size_t object = part.begin; object < part.end; ++object)
      built[run].push_back(make(runContext, *objects[object]));
  });
  return built;
}

template <class ElementIdentifiers, class RelationshipIdentifiers, class RelationshipLabelIdentifiers>
std::vector<BuiltDiagramCanvasObject> buildDiagramCanvasObjects(const DiagramObjectBuildContext& context,
                                                                const ElementIdentifiers& elementIdentifiers,
                                                                const RelationshipIdentifiers& relationshipIdentifiers,
                                                                const RelationshipLabelIdentifiers& labelIdentifiers) {
  const plexa_model::Diagram& diagram = context.diagram;
  const DiagramObjectAppearances appearances(context.debugState);
  std::vector<BuiltDiagramCanvasObject> built;

  auto indexedElements = diagram.loadIndexedElements(elementIdentifiers);
  built.reserve(indexedElements.size());
  for (auto& [index, element] : indexedElements)
    built.push_back(BuiltDiagramCanvasObject{vellox::CanvasObjectInsertionPath(canvas_layer::elements, index),
                                             makeDiagramElementObject(context, appearances, std::move(element))});

  auto indexedRelationships = diagram.loadIndexedRelationships(relationshipIdentifiers);
  built.reserve(built.size() + indexedRelationships.size());
  for (auto& [index, relationship] : indexedRelationships)
    built.push_back(
        BuiltDiagramCanvasObject{vellox::CanvasObjectInsertionPath(canvas_layer::relationships, index),
                                 makeDiagramRelationshipObject(context, appearances, std::move(relationship))});

  auto indexedLabels = diagram.loadIndexedRelationshipLabels(labelIdentifiers);
  built.reserve(built.size() + indexedLabels.size());
  for (auto& [index, label] : indexedLabels)
    built.push_back(BuiltDiagramCanvasObject{vellox::CanvasObjectInsertionPath(canvas_layer::relationshipLabels, index),
                                             makeDiagramRelationshipLabelObject(context, appearances, std::move(label))});
  return built;
}

template <class ElementIdentifiers, class RelationshipIdentifiers, class RelationshipLabelIdentifiers>
void insertDiagramCanvasObjects(vellox::CanvasContent& content, const DiagramObjectBuildContext& context,
                                const ElementIdentifiers& elementIdentifiers,
                                const RelationshipIdentifiers& relationshipIdentifiers,
                                const RelationshipLabelIdentifiers& labelIdentifiers,
                                const vellox::CanvasChangeToken& changeToken) {
  // Built in full before the first insertion: a missing object, type or attachment then leaves
  // the content untouched instead of half filled.
  std::vector<BuiltDiagramCanvasObject> built =
      buildDiagramCanvasObjects(context, elementIdentifiers, relationshipIdentifiers, labelIdentifiers);
  for (BuiltDiagramCanvasObject& object : built) content.insertObject(std::move(object.object), object.path, changeToken);
}

}  // namespace

void insertCanvasObjectsForDiagramObjects(
    vellox::CanvasContent& content, const std::unordered_set<plexa_model::Diagram::ElementIdentifier>& elementIdentifiers,
    const std::unordered_set<plexa_model::Diagram::RelationshipIdentifier>& relationshipIdentifiers,
    const std::unordered_set<plexa_model::Diagram::RelationshipLabelIdentifier>& relationshipLabelIdentifiers,
    const plexa_model::Diagram& diagram, const ObjectStrings& objectStrings, const CanvasSelection& selection,
    const std::shared_ptr<const plexa_model::ThemeValues>& themeValues,
    const std::shared_ptr<const DynamicColorSet>& dynamicColorSet, const CanvasScaleContext& scaleContext,
    const DebugState& debugState, const std::shared_ptr<const vellox::TextMeasurer>& textMeasurer,
    const vellox::CanvasChangeToken& changeToken) {
  const DiagramObjectBuildContext context{diagram,         objectStrings, selection,  themeValues, dynamicColorSet,
                                          scaleContext,    debugState,    textMeasurer, {},         {}};
  insertDiagramCanvasObjects(content, context, elementIdentifiers, relationshipIdentifiers,
                             relationshipLabelIdentifiers, changeToken);
}

void removeCanvasObjectsForDiagramObjects(
    vellox::CanvasContent& content, const std::unordered_set<plexa_model::Diagram::ElementIdentifier>& elementIdentifiers,
    const std::unordered_set<plexa_model::Diagram::RelationshipIdentifier>& relationshipIdentifiers,
    const std::unordered_set<plexa_model::Diagram::RelationshipLabelIdentifier>& relationshipLabelIdentifiers) {
  for (const auto& identifier : elementIdentifiers) content.removeObject(canvas_object_identifier::element(identifier));
  for (const auto& identifier : relationshipIdentifiers)
    content.removeObject(canvas_object_identifier::relationship(identifier));
  for (const auto& identifier : relationshipLabelIdentifiers)
    content.removeObject(canvas_object_identifier::relationshipLabel(identifier));
}

vellox::CanvasContent makeCanvasContent(const plexa_model::Diagram& diagram, const ObjectStrings& objectStrings,
                                        const std::shared_ptr<const plexa_model::ThemeValues>& themeValues,
                                        const std::shared_ptr<const DynamicColorSet>& dynamicColorSet,
                                        const CanvasScaleContext& scaleContext,
                                        const std::shared_ptr<const vellox::TextMeasurer>& textMeasurer) {
  return makeCanvasContent(diagram, objectStrings, themeValues, dynamicColorSet, scaleContext, DebugState(),
                           textMeasurer, vellox::CanvasChangeToken(std::string()));
}

vellox::CanvasContent makeCanvasContent(const plexa_model::Diagram& diagram, const ObjectStrings& objectStrings,
                                        const std::shared_ptr<const plexa_model::ThemeValues>& themeValues,
                                        const std::shared_ptr<const DynamicColorSet>& dynamicColorSet,
                                        const CanvasScaleContext& scaleContext, const DebugState& debugState,
                                        const std::shared_ptr<const vellox::TextMeasurer>& textMeasurer,
                                        const vellox::CanvasChangeToken& changeToken) {
  const DiagramObjectBuildContext context{diagram,         objectStrings, CanvasSelection::empty(), themeValues,
                                          dynamicColorSet, scaleContext,  debugState,               textMeasurer,
                                          {},              {}};
  const DiagramObjectAppearances appearances(context.debugState);
  const auto elements = diagram.allElements();
  const auto relationships = diagram.allRelationships();
  const auto labels = diagram.allRelationshipLabels();
  if (elements.size() + relationships.size() + labels.size() >= 2 * objectsPerBuildingThread) {
    // The shared copy of each type is made here, so that the runs find it and share it.
    for (const auto& entry : *diagram.data.elementTypes) context.elementTypes.of(entry.second);
    for (const auto& entry : *diagram.data.relationshipTypes) context.relationshipTypes.of(entry.second);
  }
  // Every object, in the diagram's own order: each is appended at its diagram position, so no
  // position is looked up and nothing is sorted. A failure drops the whole new content.
  return vellox::CanvasContent([&](vellox::CanvasContent& content) {
    content.reserve(elements.size() + relationships.size() + labels.size());
    const auto append = [&](std::vector<std::vector<vellox::AnyCanvasObject>> runs, vellox::CanvasLayer layer) {
      for (std::vector<vellox::AnyCanvasObject>& objects : runs)
        for (vellox::AnyCanvasObject& object : objects) content.appendObject(std::move(object), layer, changeToken);
    };
    append(buildInRuns(context, elements,
                       [&](const DiagramObjectBuildContext& runContext, const plexa_model::Element& element) {
                         return makeDiagramElementObject(runContext, appearances, element);
                       }),
           canvas_layer::elements);
    append(buildInRuns(context, relationships,
                       [&](const DiagramObjectBuildContext& runContext, const plexa_model::Relationship& relationship) {
                         return makeDiagramRelationshipObject(runContext, appearances, relationship);
                       }),
           canvas_layer::relationships);
    append(buildInRuns(context, labels,
                       [&](const DiagramObjectBuildContext& runContext, const plexa_model::RelationshipLabel& label) {
                         return makeDiagramRelationshipLabelObject(runContext, appearances, label);
                       }),
           canvas_layer::relationshipLabels);
  });
}

}  // namespace plexa_core::canvas_content
