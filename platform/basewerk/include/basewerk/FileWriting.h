#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace basewerk {

// The largest document file that anything reads (the application, its tools, a new-document
// request), and so the largest one a save writes: far above any real diagram. A larger file is
// refused by its size, before a byte of it is read.
inline constexpr std::size_t maximumDocumentFileSize = std::size_t{64} * 1024 * 1024;

// Why a file was not written: the system's error number and its text ("No space left on device").
struct FileWriteError {
  int code = 0;
  std::string reason;
  // Set when the folder refused a new file in it (the file itself may be writable): the folder.
  std::filesystem::path refusingFolder{};
  // Set when the file no longer held the version the caller checked (isStillTheVersionChecked):
  // nothing was written.
  bool changedOnDisk = false;
  // Set when a file to be read is not a regular file (a FIFO, a socket, a device) or not one of a
  // disk (a file of /proc or /sys, whose read may wait for the kernel): nothing was opened for
  // reading; or, once opened, when its read would have waited.
  bool notAFile = false;
  // Set when a file to be read is larger than the most it may have, or grew past it while it was
  // read: nothing past that was read, nor room made for it.
  bool tooLarge = false;
  // Set when the file had to be written into itself and the folder of journals, where the copy of
  // its old bytes is kept meanwhile, is refused (the reason says why): nothing was written.
  bool journalRefused = false;
  // Set when a write into the file itself without the journal failed and its old bytes could not
  // be put back either: the file is left cut (empty or part written).
  bool fileLeftCut = false;
  // Where those old bytes were kept beside the file instead ("<name>~"); empty where they could not be.
  std::filesystem::path oldBytesCopy{};

  bool operator==(const FileWriteError&) const = default;
};

// One extended attribute of a file: its name and value (the access control list is one).
struct FileAttribute {
  std::string name;
  std::vector<char> value;

  bool operator==(const FileAttribute&) const = default;
};

// What tells a file apart from every other, also on another disk or once its inode is reused: the
// file system's own identity (its device number where it has none, which another disk can take),
// the inode, the file's birth time where the file system keeps one, and the inode's generation
// where the file system gives one (a new number each time the inode is given to a new file).
struct FileIdentity {
  std::uint64_t fileSystem = 0;
  std::uint64_t inode = 0;
  bool hasBirthTime = false;
  std::int64_t birthSeconds = 0;
  std::uint32_t birthNanoseconds = 0;
  bool hasGeneration = false;
  std::uint32_t generation = 0;

  bool operator==(const FileIdentity&) const = default;
};

struct FileWritePlace;

// The calls made on the files being written, so that a test can put a failing device (a full
// disk, a dying one), a file system without unnamed files or extended attributes, a user who may
// not give files away, or a process killed at any step behind them. Each follows its system
// call's contract.
struct FileWriteCalls {
  std::function<ssize_t(int descriptor, const void* bytes, std::size_t size)> write;
  std::function<int(int descriptor)> sync;
  // An unnamed file in the folder (-1 with errno EOPNOTSUPP where the file system has none).
  std::function<int(int folder, mode_t mode)> openUnnamed;
  // Gives the new file the old one's owner and group (-1 with EPERM where the user may not).
  std::function<int(int descriptor, uid_t owner, gid_t group)> changeOwner;
  // Sets one extended attribute on the new file (-1 with ENOTSUP where the file system has none
  // of its kind, EPERM where the user may not set it).
  std::function<int(int descriptor, const char* name, const void* value, std::size_t size)> setAttribute;
  // Cuts a file rewritten in place to nothing before its new bytes go in.
  std::function<int(int descriptor, off_t size)> truncate;
  // Removes a name from the folder: the copy of the old bytes once the new ones are on the disk.
  std::function<int(int folder, const char* name)> remove;
  // The status of the file at the name, opened once and never through a link there (::fstat):
  // how a file is written, and which file, is chosen from it. 0 or -1 with errno set.
  std::function<int(int descriptor, struct stat* status)> status;
  // The identity of an open file (or of one opened only as a path); 0 or -1 with errno set.
  std::function<int(int descriptor, FileIdentity& identity)> identify;

  // Told once a place was chosen for a read of the file there (a document's open or revert) and
  // before that file is opened; nothing by default. Where a test changes what stands at the name.
  std::function<void(const FileWritePlace& place)> placeChosenForReading;
  // Told before an open chooses the place to read `path` at, after its caller resolved it;
  // nothing by default. Where a test puts a link on the way.
  std::function<void(const std::filesystem::path& path)> choosingPlaceForReading;

  // ::write, ::fsync, ::openat with O_TMPFILE, ::fchown, ::fsetxattr, ::ftruncate, ::unlinkat,
  // ::fstat, ::statx with ::fstatfs; nothing told.
  static FileWriteCalls system();
};

// The owner, group and mode a file had, and which file that was (inode 0: none), with its
// extended attributes where they were read (its access control list among them).
struct FileOwnership {
  uid_t owner = 0;
  gid_t group = 0;
  mode_t mode = 0;
  dev_t device = 0;
  ino_t inode = 0;
  std::optional<std::vector<FileAttribute>> attributes;

  bool operator==(const FileOwnership&) const = default;
};

struct FileWriteOptions {
  // The permissions of a file that did not exist (the umask applies); an existing file keeps its own.
  mode_t newFileMode = 0666;
  // Where no file is replaced (a link at the name that is not followed, or nothing there), or
  // where the file at the name is another than the one it was taken from (by device and inode,
  // none: any file there), whoever owns it, what the new file is given instead of the saver's owner and
  // newFileMode, or of that other file's: a document's own file's, when what someone put at its
  // name is saved over. Such another file is then replaced, never written into. The owner and
  // group where the saver may give them (WrittenFile::ownerNotKept and groupNotKept say where
  // not), the attributes where the saver may set them, the mode always, never more open than
  // asked: without the group, the group may do only what others may; without the owner, no
  // set-id bit; without the access control list, only the owner may use the file.
  std::optional<FileOwnership> ownershipOfNewFile;
  FileWriteCalls calls = FileWriteCalls::system();
  // Whether the data and then the rename are synced to the disk before the call returns. A file
  // that is made again when lost (a thumbnail, which a file manager reads at once and caches)
  // need not wait for the disk: it is still replaced whole, never seen half written.
  bool durable = true;
  // The user's folder of rollback journals, for a write that has to go into the file itself
  // (InPlaceWriteJournal.h); empty: defaultInPlaceWriteJournalFolder().
  std::filesystem::path journalFolder;
  // How long such a write waits for one of the same file by another of the user's processes
  // before it fails and says so.
  std::chrono::milliseconds sameFileWriteWait{5000};
  // Asked with the file about to be written, once no other write of the user's may touch it (a
  // write into the file itself holds the file's lock by then), whether it still holds the version
  // the caller checked; false: nothing is written, and the write fails with changedOnDisk set.
  // Unset: not asked.
  std::function<bool(int descriptor)> isStillTheVersionChecked;
  // Where the file has to be written into itself and the folder of journals is refused, whether
  // it is written all the same, without the journal (the user agreed): the old bytes are put back
  // when the write fails, but a process killed between the cut and the end leaves the file cut.
  // Where they cannot be put back either, they are kept beside the file as "<name>~" where the
  // folder takes a new file, and the write fails with fileLeftCut.
  bool writesInPlaceWithoutJournal = false;
};

// A symbolic link on the way to a file: the path it stands at (its folders' links resolved) and
// what it says.
struct FileLink {
  std::filesystem::path at;
  std::filesystem::path target;

  bool operator==(const FileLink&) const = default;
};

// Where a write goes, decided once and carried to the write: the links followed on the way, the
// folder reached and what stood at the name in it. The write opens that folder and that name
// again, following only these links, and writes only while both are still the ones recorded.
struct FileWritePlace {
  enum class Entry {
    none,  // nothing yet: a new file is made
    file,  // a file: it is written, or replaced by one that is the same file to everyone
    link,  // a symbolic link that is not followed: a new file takes its place, its target is never written
  };

  std::filesystem::path path;
  std::vector<FileLink> links;
  std::filesystem::path folderPath;
  std::string name;
  std::uint64_t folderDevice = 0;
  std::uint64_t folderInode = 0;
  Entry entry = Entry::none;
  std::uint64_t entryDevice = 0;
  std::uint64_t entryInode = 0;

  // Whether the path leads somewhere else than `other` did: through other links, to another
  // folder or name, or to a link not followed where `other` led to none. Another file at the same
  // name does not: its bytes tell whether it holds another version.
  bool leadsElsewhereThan(const FileWritePlace& other) const;

  bool operator==(const FileWritePlace&) const = default;
};

// What the path leads to now. Without `followOnly` every link on the way is followed, also one
// to a file not there yet (an export to a link made in advance writes its target). With it only
// those links are (the ones a document was opened or last saved through): another link at the
// name is kept as the entry (Entry::link), one on the way to the folder fails, saying the file
// changed while it was being saved. No path is looked up twice: each name is opened once
// relative to the folder before it, never through a link there.
std::expected<FileWritePlace, FileWriteError> chooseFileWritePlace(const std::filesystem::path& path,
                                                                   const std::vector<FileLink>* followOnly = nullptr);

// The file a write left at the place: its status, taken from the file written, and the place
// with it as its entry.
struct WrittenFile {
  struct stat status {};
  FileWritePlace place;
  // FileWriteOptions::ownershipOfNewFile asked for an owner, or a group, the saver may not give.
  bool ownerNotKept = false;
  bool groupNotKept = false;
  // The extended attributes the file written has; none where they are not known.
  std::optional<std::vector<FileAttribute>> attributes;
  // The write first put right an earlier one into the same file that did not finish, and the
  // file had been changed since: where its version before that write now lies, beside the file
  // (as InterruptedWriteRecovery::copy). Empty otherwise.
  std::filesystem::path repairCopy;
};

// A regular file opened for reading where a place was chosen (openFileAtPlace): the descriptor,
// closed with it, and the file's status taken from that descriptor.
class FileToRead {
 public:
  FileToRead() = default;
  FileToRead(int descriptor, const struct stat& status) : descriptor_(descriptor), status_(status) {}
  ~FileToRead();
  FileToRead(FileToRead&& other) noexcept;
  FileToRead& operator=(FileToRead&& other) noexcept;
  FileToRead(const FileToRead&) = delete;
  FileToRead& operator=(const FileToRead&) = delete;

  int descriptor() const { return descriptor_; }
  const struct stat& status() const { return status_; }
  // Every byte, from its start, when there are at most `maximumSize`: a larger file fails with
  // tooLarge before anything is read, one that grows past it while read once it does. A read
  // that would wait fails with notAFile; want of memory fails with ENOMEM.
  std::expected<std::vector<std::uint8_t>, FileWriteError> readAll(std::size_t maximumSize) const;
  // Its extended attributes; none where they cannot be read.
  std::optional<std::vector<FileAttribute>> attributes() const;

 private:
  int descriptor_ = -1;
  struct stat status_ {};
};

// Opens the file that stands at a place chosen before (chooseFileWritePlace), for reading: the
// path walked again following only the place's links, its folder and the entry at its name
// checked to be the ones recorded, the entry opened relative to that folder and never through a
// link there, and checked again by device and inode once open. Anything else there by then fails
// with "It changed while it was being opened." (ESTALE); nothing at the name with ENOENT. A file
// that is not one to read (checkFileToRead) is refused before it is opened (notAFile), so that a
// FIFO, a device or a file of /proc never blocks; the open and the reads through the descriptor
// do not block either (O_NONBLOCK, which a regular file of a disk ignores).
std::expected<FileToRead, FileWriteError> openFileAtPlace(const FileWritePlace& place);

// Whether the file open at `descriptor` (also one opened only as a path), whose status is
// `status`, is one to read as a document: a folder fails with EISDIR; anything but a regular
// file, and a regular file of a file system the kernel makes up (/proc, /sys and the like, whose
// reads may wait or never end), with notAFile.
std::expected<void, FileWriteError> checkFileToRead(int descriptor, const struct stat& status);

// Opens the file at `path` for reading, a link there followed (a name the user gave): first only
// as a path, which runs nothing of the file's own (a device's open may do anything, a FIFO's
// waits), checked on that descriptor (checkFileToRead), then opened for reading through that
// descriptor, never by its name again, and not blocking (O_NONBLOCK, O_NOCTTY). The system's
// error where the path leads nowhere or may not be read.
std::expected<FileToRead, FileWriteError> openFileToRead(const std::filesystem::path& path);

// The one way the programs write a file. After it the file is the same file to everyone else:
// its owner, group, mode and extended attributes (the user's, its access control list, its
// security labels) are kept, and every other name of it shows the new bytes.
//
// The bytes go to a temporary file in the same folder, every write is checked, the data is
// synced to the disk (unless the options say the file need not be durable), the old file's owner,
// group, mode and attributes are given to it, and only then is it renamed over `path` (the folder
// synced after). Any failure removes the temporary file, keeps what `path` held, and returns the
// reason. Where the file system allows it the temporary file has no name until it is complete (it
// is linked in just before the rename), so that a process killed while writing leaves nothing
// behind; elsewhere it is a hidden file beside the target. The temporary name is short and used
// relative to the folder, so a name at the file system's length limit can be replaced too.
//
// Where a new file cannot be the same file (the file has other names, the user may not give a
// new file its owner or group, or an attribute cannot be set on it), the bytes are written into
// the file itself behind a rollback journal (InPlaceWriteJournal.h): the old and the new bytes are
// first kept whole in a synced, marked journal in the user's own folder of journals (the journal
// and that folder synced, and both checked, before the file is cut), then the file is cut,
// written and synced, and the journal removed. Nothing is made in the file's folder, so it needs
// neither room nor write permission, and nothing locks the file itself. A journal an earlier
// write of the same file left is put right first when the file is still cut. A process killed at
// any step leaves the file whole or a journal that puts it right the next time the file is
// opened through any of its names; a failed write puts the old bytes back.
//
// A symbolic link at `path` is followed, also one to a file not there yet: its target is written,
// the link stays (the place is chosen as chooseFileWritePlace does, and written at once). The file chosen is the file written: its name is opened once in its folder,
// never through a link there, and its owner, group, mode and attributes are read through that one
// descriptor (a file the user may not read is written into, as its attributes cannot be read).
// Written into, it is opened for writing only when it is still the file chosen; otherwise, or
// with a link at the name by then, the write fails, saying the file changed while it was being saved.
std::expected<void, FileWriteError> writeFileAtomically(const std::filesystem::path& path,
                                                        std::span<const std::uint8_t> bytes,
                                                        const FileWriteOptions& options = {});

// The same into a place chosen before (chooseFileWritePlace): nothing between the choice and the
// write looks the path up again. A folder or an entry at the name that is no longer the one
// recorded, or a link on the way that is not among the place's links, fails the write, saying
// the file changed while it was being saved; nothing is written then.
std::expected<WrittenFile, FileWriteError> writeFileAtomically(const FileWritePlace& place,
                                                               std::span<const std::uint8_t> bytes,
                                                               const FileWriteOptions& options = {});

// The same for text, written as it is (UTF-8 in this program).
std::expected<void, FileWriteError> writeFileAtomically(const std::filesystem::path& path, std::string_view text,
                                                        const FileWriteOptions& options = {});

}  // namespace basewerk
