#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "plexa_model/types/ElementType.h"
#include "toolwerk/IdentifierOf.h"

namespace records {
class RecordEnumCase;
}  // namespace records

namespace plexa_core {

// What a drag from the palette carries onto the canvas: a new element of an element type.
// Relationship types are never dragged.
//
// Stored as the enumeration case record {"case": "insertElement", "payload": the type
// identifier's raw string}; on the drag pasteboard as that record in a binary property list.
class DragPayload {
 public:
  static constexpr std::string_view debugTypeName = "DragPayload";

  static DragPayload insertElement(toolwerk::IdentifierOf<plexa_model::ElementType> elementTypeIdentifier) {
    return DragPayload(std::move(elementTypeIdentifier));
  }

  // The type of the element to insert.
  const toolwerk::IdentifierOf<plexa_model::ElementType>& elementTypeIdentifier() const {
    return elementTypeIdentifier_;
  }

  std::string_view caseName() const { return "insertElement"; }
  bool operator==(const DragPayload&) const = default;

  // "DragPayload.insertElement(<identifier>)"
  std::string debugDescription() const;

  // The record form (records::RecordForm<DragPayload>, through the enumeration case). Another
  // label gives none; a payload that is not a string throws the record decoding error.
  records::RecordEnumCase makeEnumCase() const;
  static std::optional<DragPayload> fromEnumCase(const records::RecordEnumCase& enumCase);

  // The pasteboard bytes; none when the property-list writer refuses the record (nothing is then
  // written for the drag type).
  std::optional<std::vector<std::uint8_t>> pasteboardBytes() const;
  // Bytes back from a drag come from any program: more than `maximumPasteboardByteCount` are
  // refused unread, and whatever does not read as a payload (no property list, not a case
  // record, another label, a payload that is not a string) gives none, never an error. The
  // identifier is carried unchanged: the receiver checks it against its own diagram.
  static std::optional<DragPayload> fromPasteboardBytes(std::span<const std::uint8_t> bytes);

  // A payload is a few dozen bytes; anything near this is not one of ours.
  static constexpr std::size_t maximumPasteboardByteCount = 64 * 1024;

 private:
  explicit DragPayload(toolwerk::IdentifierOf<plexa_model::ElementType> identifier)
      : elementTypeIdentifier_(std::move(identifier)) {}

  toolwerk::IdentifierOf<plexa_model::ElementType> elementTypeIdentifier_;
};

// The drag type of a new element from the palette: "<applicationIdentifier>.pasteboard.dragAddElement".
// The Qt views use it prefixed "application/x-" as their MIME format.
std::string dragAddElementPasteboardType(std::string_view applicationIdentifier);

}  // namespace plexa_core
