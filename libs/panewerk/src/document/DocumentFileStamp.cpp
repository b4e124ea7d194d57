#include "panewerk/document/DocumentFileStamp.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>

#include "basewerk/ContentHash.h"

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

DocumentFileStamp documentStampOf(const struct stat& status) {
  return DocumentFileStamp{static_cast<std::int64_t>(status.st_size), documentStampNanoseconds(status.st_mtim),
                           documentStampNanoseconds(status.st_ctim), static_cast<std::uint64_t>(status.st_ino), std::nullopt};
}

// Whether the open file's bytes are not `size` bytes of `hash`; read from its start, whatever
// its offset, which stays.
bool documentBytesDiffer(int descriptor, std::int64_t size, std::uint64_t hash) {
  basewerk::ContentHash read;
  std::int64_t total = 0;
  for (std::array<std::uint8_t, 65536> chunk;;) {
    const ssize_t count = ::pread(descriptor, chunk.data(), chunk.size(), total);
    if (count < 0 && errno == EINTR) continue;
    // Unreadable now: nothing says it holds the same bytes.
    if (count < 0) return true;
    if (count == 0) break;
    read.add(std::span(chunk.data(), static_cast<std::size_t>(count)));
    total += count;
    // Past the size stamped it is another version already: a file another program keeps
    // writing to, or one that never ends, is not read to its end.
    if (total > size) return true;
  }
  return total != size || read.value() != hash;
}

enum class DocumentStampVerdict { current, outdated, bytesTell };

// What the file's status alone tells of the version stamped.
DocumentStampVerdict documentStampVerdict(const DocumentFileStamp& stamp, const struct stat& status) {
  DocumentFileStamp now = documentStampOf(status);
  now.contentHash = stamp.contentHash;
  if (now == stamp) return DocumentStampVerdict::current;
  if (!stamp.contentHash || now.size != stamp.size) return DocumentStampVerdict::outdated;
  return DocumentStampVerdict::bytesTell;
}

}  // namespace

std::optional<DocumentFileStamp> DocumentFileStamp::of(const std::filesystem::path& file) {
  struct stat status {};
  if (::stat(file.c_str(), &status) != 0) return std::nullopt;
  return documentStampOf(status);
}

std::optional<DocumentFileStamp> DocumentFileStamp::of(const std::filesystem::path& file,
                                                      std::span<const std::uint8_t> bytes) {
  std::optional<DocumentFileStamp> stamp = of(file);
  if (stamp) stamp->contentHash = basewerk::ContentHash::of(bytes);
  return stamp;
}

DocumentFileStamp DocumentFileStamp::of(const struct stat& written, std::span<const std::uint8_t> bytes) {
  DocumentFileStamp stamp = documentStampOf(written);
  stamp.contentHash = basewerk::ContentHash::of(bytes);
  return stamp;
}

bool DocumentFileStamp::isOutdatedBy(int descriptor) const {
  struct stat status {};
  if (::fstat(descriptor, &status) != 0) return true;
  const DocumentStampVerdict verdict = documentStampVerdict(*this, status);
  if (verdict != DocumentStampVerdict::bytesTell) return verdict == DocumentStampVerdict::outdated;
  return documentBytesDiffer(descriptor, size, *contentHash);
}

std::string DocumentFileStamp::encoded() const {
  return std::to_string(size) + " " + std::to_string(modificationTimeInNanoseconds) + " " +
         std::to_string(changeTimeInNanoseconds) + " " + std::to_string(inode) +
         (contentHash ? " " + std::to_string(*contentHash) : std::string());
}

std::optional<DocumentFileStamp> DocumentFileStamp::decoded(std::string_view text) {
  DocumentFileStamp stamp;
  std::size_t position = 0;
  if (!documentStampNumber(text, position, stamp.size) ||
      !documentStampNumber(text, position, stamp.modificationTimeInNanoseconds) ||
      !documentStampNumber(text, position, stamp.changeTimeInNanoseconds) ||
      !documentStampNumber(text, position, stamp.inode))
    return std::nullopt;
  if (position < text.size()) {
    std::uint64_t hash = 0;
    if (!documentStampNumber(text, position, hash)) return std::nullopt;
    stamp.contentHash = hash;
  }
  if (position != text.size()) return std::nullopt;
  return stamp;
}

}  // namespace panewerk
