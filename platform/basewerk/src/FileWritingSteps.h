#pragma once

// The steps that writing a file and putting right an interrupted write into a file share.
// Private to basewerk.

#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "basewerk/FileWriting.h"

namespace basewerk::file_writing {

FileWriteError errorOf(int code);
// What stands where the chosen file was: a save writes only the file it chose.
FileWriteError changedWhileSaving();
// The same for a file being read.
FileWriteError changedWhileOpening();

// Closes a descriptor on every way out.
class Descriptor {
 public:
  explicit Descriptor(int descriptor = -1) : descriptor_(descriptor) {}
  ~Descriptor();
  Descriptor(Descriptor&& other) noexcept : descriptor_(other.descriptor_) { other.descriptor_ = -1; }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  Descriptor& operator=(Descriptor&& other) noexcept {
    if (this != &other) {
      reset(other.descriptor_);
      other.descriptor_ = -1;
    }
    return *this;
  }
  int get() const { return descriptor_; }
  // Hands the descriptor over, open.
  int release() { return std::exchange(descriptor_, -1); }
  void reset(int descriptor);
  // Closes now, reporting the error a network or quota-checked file system may keep until then.
  int close();

 private:
  int descriptor_;
};

// The folder of the file a path names (through its symbolic links), and what a write needs to
// know about it. Everything is done relative to the folder, so no path longer than the file's
// own is formed.
struct Target {
  Descriptor folder;
  std::filesystem::path folderPath;
  bool canSyncFolder = true;
  std::string name;
  // The file at the name, opened once relative to the folder and never through a link there: for
  // reading where the user may, else only as a path. -1 where there is none.
  Descriptor file;
  // Its status: how it is written, and what a new file is given of it, come from it alone.
  std::optional<struct stat> existing;
  // The place chosen before, for a write (none for putting an interrupted write right): what
  // the name must still hold when the new file takes it.
  std::optional<FileWritePlace> place;

  std::filesystem::path path() const { return folderPath / name; }
  void syncFolder() const;
  // The same, checked: 0 or the error number. A folder that cannot be synced on its own (the
  // user may not list it) has its whole disk synced through a file on it.
  int syncFolder(const FileWriteOptions& options, int fileOnTheSameDisk) const;
};

// The folder of the file at `path`, opened once, and the file its name shows now, opened once
// in it. The links at `path` are followed first when `resolveLinks` (the user saved or opened
// through them), each name opened once relative to the folder before it; else only the folder's
// path is, and a link at the name is refused (see changedWhileSaving), never followed.
std::expected<Target, FileWriteError> openTarget(const std::filesystem::path& path, const FileWriteCalls& calls,
                                                 bool resolveLinks = true);

// FileWriteCalls::system()'s identify.
int identityOf(int descriptor, FileIdentity& identity);

// Every write checked; 0 or the error number.
int writeAll(int file, std::span<const std::uint8_t> bytes, const FileWriteOptions& options);
// Cuts the file, writes the bytes from its start and syncs them. 0 or the error number.
int rewrite(int file, std::span<const std::uint8_t> bytes, const FileWriteOptions& options);

using basewerk::FileAttribute;

// Every extended attribute of the open file (its access control list among them); none with
// errno set when one cannot be read. A file system without attributes has none.
std::optional<std::vector<FileAttribute>> readAttributes(int file);

// Removes every attribute of the open file not named in `kept`: what a folder gives a new file
// on its own (a default access control list) and the file it stands for lacks. 0 or the error number.
int removeAttributesOtherThan(int file, const std::vector<FileAttribute>& kept);

// Why a new file was not made: the error number, and whether this way of making it is not
// available here, the folder refused a new file, or the file could not be made the same as the old one.
struct MakeFailure {
  int code = 0;
  bool unsupported = false;
  bool folderRefused = false;
  bool cannotKeepMetadata = false;
};

// Gives the new file what it must have besides its bytes; 0, or the error that says it cannot.
using PrepareNewFile = std::function<int(int descriptor)>;

// A complete file in the folder under a hidden temporary name (synced when `durable`), made
// without a name until complete where the file system allows it. Its temporary name; its status
// once complete in `made`.
std::expected<std::string, MakeFailure> makeFileBeside(const Target& target, std::span<const std::uint8_t> bytes,
                                                       mode_t mode, const PrepareNewFile& prepare,
                                                       const FileWriteOptions& options, bool durable,
                                                       struct stat* made = nullptr);

FileWriteError errorOf(const Target& target, const MakeFailure& failure);

// The write into the file itself, which keeps its inode and with it every name, owner, group,
// mode and attribute, behind a rollback journal (InPlaceWriteJournal.cpp).
// Its status once written, and the copy an earlier write put right first left, in `written`. A
// file that no longer holds the version the caller checked (FileWriteOptions::isStillTheVersionChecked,
// asked under the file's lock) is not touched.
std::expected<void, FileWriteError> writeInPlace(const Target& target, std::span<const std::uint8_t> bytes,
                                                 const FileWriteOptions& options, WrittenFile* written = nullptr);

// The error of a write that found the file holding another version than the one checked.
FileWriteError changedOnDisk();

}  // namespace basewerk::file_writing
