#pragma once

#include <unordered_map>

#include "plexa_model/diagram/Diagram.h"
#include "plexa_model/diagram/RelationshipGeometry.h"
#include "plexa_model/diagram/RelationshipLabel.h"
#include "plexa_model/diagram/RelationshipLabelGeometry.h"
#include "plexa_model/grid/GridScalar.h"
#include "plexa_model/operations/ObjectsGeometryChange.h"
#include "plexa_model/grid/GridSize.h"
#include "plexa_model/types/RelationshipTypeAttributes.h"

namespace plexa_model {

// How large a label caption is in a label style: answered by whoever knows fonts and text
// layout. The model asks it only within one call and never keeps it.
class RelationshipLabelCaptionMeasuring {
 public:
  virtual ~RelationshipLabelCaptionMeasuring() = default;
  // The whole grid units the caption needs when laid out no wider than `maxWidth`.
  virtual GridSize computeSize(const RelationshipLabelCaption& caption, const RelationshipLabelStyle& labelStyle,
                               GridScalar maxWidth) = 0;
};

// Labels are measured this wide at most, and are never smaller than the minimum size.
inline constexpr GridScalar relationshipLabelMaxCaptionWidth{10};
inline constexpr GridSize relationshipLabelMinimumSize{2, 1};

// The measured size raised to the minimum; the measurer's answer is otherwise taken as it is.
GridSize computeRelationshipLabelSize(const RelationshipLabelCaption& caption, const RelationshipLabelStyle& labelStyle,
                                      RelationshipLabelCaptionMeasuring& captionMeasurer);

// A label centred on the route's middle point and sized to its caption.
RelationshipLabelGeometry computeInitialRelationshipLabelGeometry(RelationshipLabelPosition position,
                                                                  const RelationshipGeometry& relationshipGeometry,
                                                                  const RelationshipLabelStyle& labelStyle,
                                                                  const RelationshipLabelCaption& caption,
                                                                  RelationshipLabelCaptionMeasuring& captionMeasurer);

// ---- For the diagram's labels; each throws the DiagramError of what it cannot load ----

// Throws relationshipMissing, relationshipTypeMissing.
RelationshipLabelGeometry computeInitialGeometryForNewRelationshipLabel(const Diagram& diagram,
                                                                        RelationshipLabelPosition position,
                                                                        const Diagram::RelationshipIdentifier& relationship,
                                                                        const RelationshipLabelCaption& caption,
                                                                        RelationshipLabelCaptionMeasuring& captionMeasurer);

// Where the stored label would go if placed afresh on its relationship's stored route with its
// own caption. Throws relationshipLabelMissing, relationshipMissing, relationshipTypeMissing.
RelationshipLabelGeometry computeInitialGeometryForExistingRelationshipLabel(
    const Diagram& diagram, const Diagram::RelationshipLabelIdentifier& label,
    RelationshipLabelCaptionMeasuring& captionMeasurer);
std::unordered_map<Diagram::RelationshipLabelIdentifier, RelationshipLabelGeometry>
computeInitialGeometryForExistingRelationshipLabels(const Diagram& diagram,
                                                    const Diagram::RelationshipLabelIdentifierSet& labels,
                                                    RelationshipLabelCaptionMeasuring& captionMeasurer);

// The label keeps its centre and takes the new caption's size. Throws relationshipLabelMissing,
// relationshipMissing, relationshipTypeMissing.
RelationshipLabelGeometry computeGeometryForEditedRelationshipLabel(const Diagram& diagram,
                                                                    const Diagram::RelationshipLabelIdentifier& label,
                                                                    const RelationshipLabelCaption& caption,
                                                                    RelationshipLabelCaptionMeasuring& captionMeasurer);

// Where the label's connection line meets its relationship's route: the route's middle point,
// the route taken from the change when it holds one. The label's own geometry plays no part.
// Throws relationshipLabelMissing, relationshipMissing.
SubGridPoint connectionPointForRelationshipLabel(const Diagram& diagram, const Diagram::RelationshipLabelIdentifier& label,
                                                 const ObjectsGeometryChange& geometryChange);

// Labels have the label style of their relationship's type. Throw relationshipLabelMissing,
// relationshipMissing, relationshipTypeMissing.
const RelationshipLabelStyle& styleOfRelationshipLabel(const Diagram& diagram,
                                                       const Diagram::RelationshipLabelIdentifier& label);
const RelationshipLabelStyle& styleOfRelationshipLabelAtRelationship(const Diagram& diagram,
                                                                     const Diagram::RelationshipIdentifier& relationship);

// The slot under which the label's relationship lists it. A label its relationship does not list
// is relationshipLabelMissing.
RelationshipLabelPosition positionOfRelationshipLabel(const Diagram& diagram,
                                                      const Diagram::RelationshipLabelIdentifier& label);

}  // namespace plexa_model
