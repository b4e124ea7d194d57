#pragma once

// Debug texts of the document's actions whose types do not describe themselves: the actions of
// the document as a whole, the movement and duplication drags' steps, the paste location and
// attachment highlight actions, the movement, duplication, paste and removal edits, and the two
// wrappers, whose text is that of the action they carry. Kept out of the action headers, which
// nearly every source of the core and of the application includes.

#include <string>
#include <string_view>

#include "plexa_core/store/DocumentRegularAction.h"
#include "plexa_core/store/DocumentUndoableAction.h"

namespace plexa_core {

// "palette" and "theme" (the theme's identifier).
std::string debugDescription(const DocumentInitAction& action);
// The content, without a key.
std::string debugDescription(const DocumentLoadAction& action);
// The colour set, without a key.
std::string debugDescription(const DynamicColorsChangeAction& action);
// The position, without a key.
std::string debugDescription(const ContextMenuPositionMemorizationAction& action);
// The type name alone.
std::string debugDescription(const RenameObjectTriggerAction& action);
// The type and case as label; zoomIn and zoomOut add "focusPoint", zoomToLevel the index.
std::string debugDescription(const ZoomAction& action);
// The type and case as label; setBase and setMomentary add the cursor.
std::string debugDescription(const CursorAction& action);
// The type and case (a toggle's switch) as label; the two changes add "cursor" or "interval".
std::string debugDescription(const DebugAction& action);
// The type and case as label, and "payloadIdentifier", "point" or "boundingRect".
std::string debugDescription(const PasteLocationAction& action);
// The type and case as label; setSource and setTarget add the element.
std::string debugDescription(const ElementAttachmentHighlightAction& action);

// The type and case as label; begin adds "draggedElement" and "elements", update "delta".
std::string debugDescription(const MovementSessionAction& action);
// The type and case as label; begin adds "subDiagram", update "delta".
std::string debugDescription(const DuplicationSessionAction& action);

// "paste" or "duplicate".
std::string_view toString(PasteActionIntent intent);
// "delete" or "cut".
std::string_view toString(RemovalActionIntent intent);

// "elements" (the moved elements) and "delta".
std::string debugDescription(const MovementAction& action);
// "DuplicationDragSource.element(<identifier>)" or ".relationship(<identifier>)".
std::string debugDescription(const DuplicationDragSource& source);
// "elementTypes", "relationshipTypes", "elements" and "relationships" of the copy.
std::string debugDescription(const DuplicationAction& action);
// "intent", then the types and objects of the pasted content as for a duplication.
std::string debugDescription(const PasteAction& action);
// "intent", "elements", "relationships".
std::string debugDescription(const RemovalAction& action);

// The text of the action the case carries.
std::string debugDescription(const DocumentRegularAction& action);
// The text of the record the case carries, as its title and group link are.
std::string debugDescription(const DocumentUndoableAction& action);

}  // namespace plexa_core
