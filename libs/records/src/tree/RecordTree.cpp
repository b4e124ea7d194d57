#include "records/tree/RecordTree.h"

#include <stdexcept>

#include "toolwerk/DebugDescription.h"
#include "tree/KindKeyedForm.h"

namespace records {

std::string PropertyListError::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder().addLabelComponentTypeIdentifierFor(*this).addBodyComponent("message", message).build();
}

namespace {

template <class F>
auto coding(F&& f) -> std::expected<decltype(f()), PropertyListError> {
  try {
    return f();
  } catch (const kindkeyed::CodingFailure& failure) {
    return std::unexpected(PropertyListError{failure.message});
  } catch (const std::bad_alloc&) {
    return std::unexpected(PropertyListError{"Out of memory"});
  } catch (const std::length_error& error) {
    return std::unexpected(PropertyListError{error.what()});
  }
}

}  // namespace

std::expected<std::vector<std::uint8_t>, PropertyListError> encodeRecordTree(const RecordTree& tree) {
  return coding([&] { return kindkeyed::writeRecordTree(tree); });
}

std::expected<RecordTree, PropertyListError> decodeRecordTree(std::span<const std::uint8_t> bytes) {
  return coding([&] { return kindkeyed::readRecordTree(bytes); });
}

std::expected<RecordTreeHeader, PropertyListError> decodeRecordTreeHeader(std::span<const std::uint8_t> bytes) {
  return coding([&] { return kindkeyed::readRecordTreeHeader(bytes); });
}

std::expected<std::vector<std::uint8_t>, PropertyListError> encodeRecord(const Record& record) {
  return coding([&] { return kindkeyed::writeRecord(record); });
}

std::expected<Record, PropertyListError> decodeRecord(std::span<const std::uint8_t> bytes) {
  return coding([&] { return kindkeyed::readRecord(bytes); });
}

}  // namespace records
