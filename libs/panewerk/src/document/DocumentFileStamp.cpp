#include "panewerk/document/DocumentFileStamp.h"

#include <sys/stat.h>

#include <charconv>

namespace panewerk {

namespace {

std::int64_t documentStampNanoseconds(const struct timespec& time) {
  return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

// The next number of `text` after `position`, which moves past it and one separator.
template <typename Number>
bool documentStampNumber(std::string_view text, std::size_t& position, Number& number) {
  const char* end = text.data() + text.size();
  auto [next, error] = std::from_chars(text.data() + position, end, number);
  if (error != std::errc()) return false;
  position = static_cast<std::size_t>(next - text.data());
  if (position < text.size()) {
    if (text[position] != ' ') return false;
    ++position;
  }
  return true;
}

}  // namespace

std::optional<DocumentFileStamp> DocumentFileStamp::of(const std::filesystem::path& file) {
  struct stat status {};
  if (::stat(file.c_str(), &status) != 0) return std::nullopt;
  return DocumentFileStamp{static_cast<std::int64_t>(status.st_size), documentStampNanoseconds(status.st_mtim),
                           documentStampNanoseconds(status.st_ctim), static_cast<std::uint64_t>(status.st_ino)};
}

std::string DocumentFileStamp::encoded() const {
  return std::to_string(size) + " " + std::to_string(modificationTimeInNanoseconds) + " " +
         std::to_string(changeTimeInNanoseconds) + " " + std::to_string(inode);
}

std::optional<DocumentFileStamp> DocumentFileStamp::decoded(std::string_view text) {
  DocumentFileStamp stamp;
  std::size_t position = 0;
  if (!documentStampNumber(text, position, stamp.size) ||
      !documentStampNumber(text, position, stamp.modificationTimeInNanoseconds) ||
      !documentStampNumber(text, position, stamp.changeTimeInNanoseconds) ||
      !documentStampNumber(text, position, stamp.inode) || position != text.size())
    return std::nullopt;
  return stamp;
}

}  // namespace panewerk
