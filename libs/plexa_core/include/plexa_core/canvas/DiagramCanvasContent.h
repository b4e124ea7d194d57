#pragma once

#include <memory>
#include <unordered_set>

#include "plexa_core/canvas/CanvasScaleContext.h"
#include "plexa_core/services/DynamicColorSet.h"
#include "plexa_core/services/ObjectStrings.h"
#include "plexa_core/store/CanvasSelection.h"
#include "plexa_core/store/DebugState.h"
#include "plexa_model/diagram/Diagram.h"
#include "plexa_model/themes/ThemeValues.h"
#include "vellox/scene/CanvasContent.h"
#include "vellox/scene/TextMeasurer.h"

// The canvas objects of a diagram's elements, relationships and labels: one object per diagram
// object, each kind on its own layer in the diagram's order (see CanvasLayers.h).
namespace plexa_core::canvas_content {

// Builds the objects of the given diagram objects and inserts them, all stamped with
// `changeToken`: the elements, then the relationships, then the labels, each kind in ascending
// diagram order, so that each lands at its diagram position and the objects behind it move back.
// Everything an object needs is read from the diagram, never from the content. New elements and
// relationships start unselected whatever `selection` holds; a new label starts selected exactly
// when `selection` holds its relationship.
//
// Throws DiagramError when an object, its type, an attachment, an attached element or a label's
// relationship is missing. Every lookup is made before the first insertion, so a failure leaves
// `content` as it was.
//
// The caller keeps the layers' invariant: none of the objects has a canvas object yet, and every
// other object of each kind stands in its layer in diagram order. A broken invariant stops the
// program.
void insertCanvasObjectsForDiagramObjects(
    vellox::CanvasContent& content, const std::unordered_set<plexa_model::Diagram::ElementIdentifier>& elementIdentifiers,
    const std::unordered_set<plexa_model::Diagram::RelationshipIdentifier>& relationshipIdentifiers,
    const std::unordered_set<plexa_model::Diagram::RelationshipLabelIdentifier>& relationshipLabelIdentifiers,
    const plexa_model::Diagram& diagram, const ObjectStrings& objectStrings, const CanvasSelection& selection,
    const std::shared_ptr<const plexa_model::ThemeValues>& themeValues,
    const std::shared_ptr<const DynamicColorSet>& dynamicColorSet, const CanvasScaleContext& scaleContext,
    const DebugState& debugState, const std::shared_ptr<const vellox::TextMeasurer>& textMeasurer,
    const vellox::CanvasChangeToken& changeToken);

// Removes the objects of the given diagram objects: elements, then relationships, then labels.
// A relationship's labels keep their objects unless they are named too; layers that become empty
// stay. An identifier without a canvas object stops the program.
void removeCanvasObjectsForDiagramObjects(
    vellox::CanvasContent& content, const std::unordered_set<plexa_model::Diagram::ElementIdentifier>& elementIdentifiers,
    const std::unordered_set<plexa_model::Diagram::RelationshipIdentifier>& relationshipIdentifiers,
    const std::unordered_set<plexa_model::Diagram::RelationshipLabelIdentifier>& relationshipLabelIdentifiers);

// A new content with the objects of every element, relationship and label of the diagram, for
// pictures drawn outside a document window: nothing selected, the default debug state, every
// object stamped with the empty token. A diagram without objects gives a content without
// layers. Throws DiagramError as the insertion does.
vellox::CanvasContent makeCanvasContent(const plexa_model::Diagram& diagram, const ObjectStrings& objectStrings,
                                        const std::shared_ptr<const plexa_model::ThemeValues>& themeValues,
                                        const std::shared_ptr<const DynamicColorSet>& dynamicColorSet,
                                        const CanvasScaleContext& scaleContext,
                                        const std::shared_ptr<const vellox::TextMeasurer>& textMeasurer);

// The same for a document's own canvas: the objects show `debugState` and carry `changeToken`.
vellox::CanvasContent makeCanvasContent(const plexa_model::Diagram& diagram, const ObjectStrings& objectStrings,
                                        const std::shared_ptr<const plexa_model::ThemeValues>& themeValues,
                                        const std::shared_ptr<const DynamicColorSet>& dynamicColorSet,
                                        const CanvasScaleContext& scaleContext, const DebugState& debugState,
                                        const std::shared_ptr<const vellox::TextMeasurer>& textMeasurer,
                                        const vellox::CanvasChangeToken& changeToken);

}  // namespace plexa_core::canvas_content
