#include "panewerk/document/RecoveryNote.h"

#include <charconv>
#include <cstdint>
#include <system_error>
#include <utility>

#include "basewerk/ContentHash.h"

namespace panewerk {

namespace {

constexpr std::string_view recoveryNoteMark = "plexa-note ";

std::uint64_t recoveryNoteChecksum(std::string_view version, std::string_view path) {
  basewerk::ContentHash hash;
  hash.add({reinterpret_cast<const std::uint8_t*>(version.data()), version.size()});
  hash.addNumber(path.size());
  hash.add({reinterpret_cast<const std::uint8_t*>(path.data()), path.size()});
  return hash.value();
}

// The first number of `text` and the rest after one space; none when it does not start so.
std::optional<std::pair<std::uint64_t, std::string_view>> recoveryNoteNumber(std::string_view text) {
  std::uint64_t number = 0;
  auto [next, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc()) return std::nullopt;
  std::string_view rest = text.substr(static_cast<std::size_t>(next - text.data()));
  if (!rest.empty()) {
    if (rest.front() != ' ') return std::nullopt;
    rest.remove_prefix(1);
  }
  return std::pair(number, rest);
}

// Whether `line` begins with the mark, or with the mark with one byte changed, added or left out.
bool beginsNearRecoveryNoteMark(std::string_view line) {
  const std::string_view mark = recoveryNoteMark;
  if (line.size() >= mark.size()) {
    std::size_t differing = 0;
    for (std::size_t index = 0; index < mark.size(); ++index) differing += line[index] != mark[index] ? 1 : 0;
    if (differing <= 1) return true;
  }
  // A byte left out or added can only be where the line first parts from the mark, or before it.
  std::size_t same = 0;
  while (same < line.size() && same < mark.size() && line[same] == mark[same]) ++same;
  for (std::size_t index = 0; index <= same && index < mark.size(); ++index) {
    if (line.substr(index).starts_with(mark.substr(index + 1))) return true;
    if (index < line.size() && line.substr(index + 1).starts_with(mark.substr(index))) return true;
  }
  return false;
}

// Whether the note starts as a marked one, so that it reads as one or is damaged. An old note's
// first line is a version, or the start of an absolute path: neither comes near the mark, nor
// runs on, a mark's length of bytes in, with the length of what follows it and a number.
bool startsAsMarkedRecoveryNote(std::string_view text) {
  const std::size_t lineEnd = text.find('\n');
  const std::string_view line = text.substr(0, lineEnd);
  if (DocumentFileStamp::decoded(line)) return false;
  if (beginsNearRecoveryNoteMark(line)) return true;
  if (lineEnd == std::string_view::npos || line.size() < recoveryNoteMark.size()) return false;
  auto length = recoveryNoteNumber(line.substr(recoveryNoteMark.size()));
  return length && length->first == text.size() - lineEnd - 1 && recoveryNoteNumber(length->second);
}

// A note in the marked form: none when it does not add up.
std::optional<RecoveredNote> readMarkedRecoveryNote(std::string_view text) {
  if (!text.starts_with(recoveryNoteMark)) return std::nullopt;
  const std::size_t lineEnd = text.find('\n');
  if (lineEnd == std::string_view::npos) return std::nullopt;
  const std::string_view path = text.substr(lineEnd + 1);
  auto length = recoveryNoteNumber(text.substr(recoveryNoteMark.size(), lineEnd - recoveryNoteMark.size()));
  if (!length) return std::nullopt;
  auto checksum = recoveryNoteNumber(length->second);
  if (!checksum || length->first != path.size()) return std::nullopt;
  const std::string_view versionText = checksum->second;
  if (checksum->first != recoveryNoteChecksum(versionText, path)) return std::nullopt;
  std::optional<DocumentFileStamp> version;
  if (!versionText.empty()) {
    version = DocumentFileStamp::decoded(versionText);
    if (!version) return std::nullopt;
  }
  return RecoveredNote{std::filesystem::path(std::string(path)), version, false};
}

}  // namespace

std::string recoveryNoteText(const std::filesystem::path& document, const std::optional<DocumentFileStamp>& version) {
  const std::string versionText = version ? version->encoded() : std::string();
  const std::string& path = document.native();
  return std::string(recoveryNoteMark) + std::to_string(path.size()) + " " +
         std::to_string(recoveryNoteChecksum(versionText, path)) + (versionText.empty() ? "" : " " + versionText) +
         "\n" + path;
}

RecoveredNote readRecoveryNote(std::string_view text) {
  const RecoveredNote damaged{std::nullopt, std::nullopt, true};
  if (startsAsMarkedRecoveryNote(text)) {
    std::optional<RecoveredNote> note = readMarkedRecoveryNote(text);
    return note && isFileLocation(*note->document) ? *note : damaged;
  }
  std::optional<DocumentFileStamp> version;
  if (const std::size_t lineEnd = text.find('\n'); lineEnd != std::string_view::npos) {
    version = DocumentFileStamp::decoded(text.substr(0, lineEnd));
    if (version) text.remove_prefix(lineEnd + 1);
  }
  std::filesystem::path document{std::string(text)};
  if (!isFileLocation(document)) return damaged;
  return RecoveredNote{std::move(document), version, false};
}

bool isFileLocation(const std::filesystem::path& path) {
  if (!path.is_absolute() || path.native().find('\0') != std::string::npos) return false;
  const std::filesystem::path name = path.filename();
  return !name.empty() && name != "." && name != "..";
}

}  // namespace panewerk
