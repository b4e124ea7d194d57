#include "basewerk/ContentHash.h"
#include "basewerk/FileWriting.h"
#include "basewerk/InPlaceWriteJournal.h"
#include "basewerk/UserStateFolder.h"
#include "basewerk/test_support/AccessList.h"

#include <fcntl.h>
#include <signal.h>
#include <grp.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using basewerk::FileWriteCalls;
using basewerk::FileWritePlace;
using basewerk::FileWriteOptions;
using basewerk::writeFileAtomically;

std::string readWrittenFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> folderEntries(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::filesystem::path madeTemporaryFolder(const char* name) {
  std::string pattern = (std::filesystem::temp_directory_path() / (std::string(name) + "-XXXXXX")).string();
  if (::mkdtemp(pattern.data()) == nullptr) return {};
  return pattern;
}

// A folder for the files written, and the user's state folder (where the journals of writes into
// a file itself go) somewhere else, so that the files' folder shows only what a write left there.
class FileWritingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = madeTemporaryFolder("basewerk-write");
    state = madeTemporaryFolder("basewerk-state");
    ASSERT_FALSE(folder.empty());
    ASSERT_FALSE(state.empty());
    if (const char* before = std::getenv("XDG_STATE_HOME")) stateHomeBefore = before;
    ::setenv("XDG_STATE_HOME", state.c_str(), 1);
    journals = state / "plexa" / "journals";
  }
  void TearDown() override {
    if (stateHomeBefore)
      ::setenv("XDG_STATE_HOME", stateHomeBefore->c_str(), 1);
    else
      ::unsetenv("XDG_STATE_HOME");
    std::error_code ignored;
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(folder, ignored);
    std::filesystem::remove_all(state, ignored);
  }

  // The journals' folder, with nothing in it once every write is done or put right.
  std::vector<std::string> journalEntries() const {
    std::error_code error;
    return std::filesystem::exists(journals, error) ? folderEntries(journals) : std::vector<std::string>{};
  }

  std::filesystem::path folder;
  std::filesystem::path state;
  std::filesystem::path journals;
  std::optional<std::string> stateHomeBefore;
};

// How the device behind the temporary file fails.
enum class Fault {
  // Every write fails as on a full disk: the writes go to /dev/full.
  fullDevice,
  // The first 16 KiB reach the file, then the disk is full.
  fullAfter16KiB,
  // Every write succeeds; the sync reports a failed disk.
  syncFails,
};

struct FaultCase {
  const char* name;
  std::size_t size;
  Fault fault;
  int expectedCode;
};

class FileWritingFaultTest : public FileWritingTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(FileWritingFaultTest, aFailedWriteReturnsTheErrorAndKeepsTheOldFile) {
  const FaultCase& fault = GetParam();
  const std::filesystem::path target = folder / "sample.plexa";
  const std::string old(7202, 'o');
  std::ofstream(target, std::ios::binary) << old;

  const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
  ASSERT_GE(full, 0);
  std::size_t passed = 0;
  FileWriteOptions options;
  const FileWriteCalls real = FileWriteCalls::system();
  switch (fault.fault) {
    case Fault::fullDevice:
      options.calls.write = [full](int, const void* bytes, std::size_t size) { return ::write(full, bytes, size); };
      break;
    case Fault::fullAfter16KiB:
      options.calls.write = [&passed, full, real](int descriptor, const void* bytes, std::size_t size) -> ssize_t {
        const std::size_t room = passed < 16384 ? 16384 - passed : 0;
        if (room == 0) return ::write(full, bytes, size);
        ssize_t count = real.write(descriptor, bytes, std::min(size, room));
        if (count > 0) passed += static_cast<std::size_t>(count);
        return count;
      };
      break;
    case Fault::syncFails:
      options.calls.sync = [](int) {
        errno = EIO;
        return -1;
      };
      break;
  }

  const std::vector<std::uint8_t> bytes(fault.size, 'n');
  auto written = writeFileAtomically(target, bytes, options);
  ::close(full);

  ASSERT_FALSE(written);
  EXPECT_EQ(written.error().code, fault.expectedCode);
  EXPECT_FALSE(written.error().reason.empty());
  EXPECT_EQ(readWrittenFile(target), old);
  // The temporary file is gone with the failure.
  EXPECT_EQ(folderEntries(folder), std::vector<std::string>{"sample.plexa"});
}

INSTANTIATE_TEST_SUITE_P(
    FullAndFailingDisks, FileWritingFaultTest,
    ::testing::Values(FaultCase{"OneByteOnAFullDisk", 1, Fault::fullDevice, ENOSPC},
                      FaultCase{"SmallDocumentOnAFullDisk", 7202, Fault::fullDevice, ENOSPC},
                      FaultCase{"JustUnder16KiBOnAFullDisk", 16383, Fault::fullDevice, ENOSPC},
                      FaultCase{"JustOver16KiBOnAFullDisk", 16385, Fault::fullDevice, ENOSPC},
                      FaultCase{"LargeOnAFullDisk", 1 << 20, Fault::fullDevice, ENOSPC},
                      FaultCase{"DiskFillsAfter16KiB", 40000, Fault::fullAfter16KiB, ENOSPC},
                      FaultCase{"SmallDocumentWhoseSyncFails", 7202, Fault::syncFails, EIO},
                      FaultCase{"LargeDocumentWhoseSyncFails", 40000, Fault::syncFails, EIO}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

TEST_F(FileWritingTest, replacesAFileWholeAndKeepsItsPermissions) {
  const std::filesystem::path target = folder / "kept.plexa";
  std::ofstream(target, std::ios::binary) << "a much longer old content";
  ASSERT_EQ(::chmod(target.c_str(), 0640), 0);

  ASSERT_TRUE(writeFileAtomically(target, std::string_view("new")));

  EXPECT_EQ(readWrittenFile(target), "new");
  struct stat status {};
  ASSERT_EQ(::stat(target.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0640u);
  EXPECT_EQ(folderEntries(folder), std::vector<std::string>{"kept.plexa"});
}

TEST_F(FileWritingTest, aNewFileGetsTheModeAskedFor) {
  FileWriteOptions options;
  options.newFileMode = 0600;
  ASSERT_TRUE(writeFileAtomically(folder / "private", std::string_view("x"), options));
  struct stat status {};
  ASSERT_EQ(::stat((folder / "private").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0600u);
}

// A durable write syncs the file before it takes the name; one that need not be durable (a
// thumbnail) never waits for the disk, and still replaces the file whole.
TEST_F(FileWritingTest, onlyADurableWriteWaitsForTheDisk) {
  const std::filesystem::path target = folder / "thumbnail.png";
  std::ofstream(target, std::ios::binary) << "old";
  for (const bool durable : {true, false}) {
    SCOPED_TRACE(durable);
    int syncs = 0;
    FileWriteOptions options;
    options.durable = durable;
    options.calls.sync = [&syncs](int descriptor) {
      ++syncs;
      return ::fsync(descriptor);
    };
    const std::string content = durable ? "durable" : "made again when lost";
    ASSERT_TRUE(writeFileAtomically(target, std::string_view(content), options));
    EXPECT_EQ(syncs, durable ? 1 : 0);
    EXPECT_EQ(readWrittenFile(target), content);
    EXPECT_EQ(folderEntries(folder), std::vector<std::string>{"thumbnail.png"});
  }
}

// The longest names a file system takes (255 bytes) are replaced like any other: the temporary
// name never adds to the target's.
TEST_F(FileWritingTest, namesAtTheLengthLimitAreReplaced) {
  for (std::size_t length : {249u, 250u, 255u}) {
    const std::string name = std::string(length - 6, 'n') + ".plexa";
    const std::filesystem::path target = folder / name;
    ASSERT_TRUE(writeFileAtomically(target, std::string_view("first"))) << length;
    auto second = writeFileAtomically(target, std::string_view("second"));
    ASSERT_TRUE(second) << length << ": " << second.error().reason;
    EXPECT_EQ(readWrittenFile(target), "second");
    std::filesystem::remove(target);
  }
  EXPECT_TRUE(folderEntries(folder).empty());
}

TEST_F(FileWritingTest, aSymbolicLinkKeepsPointingAtTheReplacedFile) {
  std::ofstream(folder / "real.plexa") << "old";
  std::filesystem::create_symlink("real.plexa", folder / "link.plexa");

  ASSERT_TRUE(writeFileAtomically(folder / "link.plexa", std::string_view("new")));

  EXPECT_TRUE(std::filesystem::is_symlink(folder / "link.plexa"));
  EXPECT_EQ(readWrittenFile(folder / "real.plexa"), "new");
}

// Whether the folder's file system gives unnamed files.
bool offersUnnamedFiles(const std::filesystem::path& folder) {
  const int descriptor = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (descriptor < 0) return false;
  ::close(descriptor);
  return true;
}

// What the folder holds while the bytes are being written: nothing but the old file where the
// file system gives unnamed files, today's hidden temporary file elsewhere. Either way only the
// new file is left.
TEST_F(FileWritingTest, theTemporaryFileHasANameOnlyWhereTheFileSystemGivesNoUnnamedFiles) {
  if (!offersUnnamedFiles(folder)) GTEST_SKIP() << "no unnamed files on " << folder;
  for (const bool unnamed : {true, false}) {
    SCOPED_TRACE(unnamed);
    const std::filesystem::path target = folder / "doc.plexa";
    std::ofstream(target, std::ios::binary) << "old";
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    std::vector<std::string> whileWriting;
    FileWriteOptions options;
    const FileWriteCalls real = FileWriteCalls::system();
    options.calls.write = [&](int descriptor, const void* bytes, std::size_t size) {
      whileWriting = folderEntries(folder);
      return real.write(descriptor, bytes, size);
    };
    if (!unnamed)
      options.calls.openUnnamed = [](int, mode_t) {
        errno = EOPNOTSUPP;
        return -1;
      };

    ASSERT_TRUE(writeFileAtomically(target, std::string_view("new"), options));

    if (unnamed) {
      EXPECT_EQ(whileWriting, std::vector<std::string>{"doc.plexa"});
    } else {
      ASSERT_EQ(whileWriting.size(), 2u);
      EXPECT_TRUE(whileWriting[0].starts_with(".px")) << whileWriting[0];
    }
    EXPECT_EQ(readWrittenFile(target), "new");
    struct stat status {};
    ASSERT_EQ(::stat(target.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    EXPECT_EQ(folderEntries(folder), std::vector<std::string>{"doc.plexa"});
  }
}

// A save killed half way (kill -9 while the bytes go out) leaves the old file and nothing else.
TEST_F(FileWritingTest, aProcessKilledWhileWritingLeavesOnlyTheOldFile) {
  if (!offersUnnamedFiles(folder)) GTEST_SKIP() << "no unnamed files on " << folder;
  const std::filesystem::path target = folder / "doc.plexa";
  std::ofstream(target, std::ios::binary) << "old";
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    FileWriteOptions options;
    options.calls.write = [](int descriptor, const void* bytes, std::size_t size) -> ssize_t {
      (void)::write(descriptor, bytes, size / 2);
      ::kill(::getpid(), SIGKILL);
      return -1;
    };
    (void)writeFileAtomically(target, std::vector<std::uint8_t>(100000, 'n'), options);
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGKILL);
  EXPECT_EQ(readWrittenFile(target), "old");
  EXPECT_EQ(folderEntries(folder), std::vector<std::string>{"doc.plexa"});
}

TEST_F(FileWritingTest, aDanglingSymbolicLinkIsWrittenThroughAndKept) {
  std::filesystem::create_directory(folder / "out");
  std::filesystem::create_symlink("out/made.pdf", folder / "link.pdf");
  std::filesystem::create_symlink("link.pdf", folder / "second.pdf");

  ASSERT_TRUE(writeFileAtomically(folder / "second.pdf", std::string_view("exported")));

  EXPECT_TRUE(std::filesystem::is_symlink(folder / "link.pdf"));
  EXPECT_TRUE(std::filesystem::is_symlink(folder / "second.pdf"));
  EXPECT_EQ(readWrittenFile(folder / "out" / "made.pdf"), "exported");
  EXPECT_EQ(readWrittenFile(folder / "second.pdf"), "exported");

  // Links in a loop name no file: nothing is written and the links stay.
  std::filesystem::create_symlink("loop-b", folder / "loop-a");
  std::filesystem::create_symlink("loop-a", folder / "loop-b");
  auto looped = writeFileAtomically(folder / "loop-a", std::string_view("x"));
  ASSERT_FALSE(looped);
  EXPECT_EQ(looped.error().code, ELOOP);
  EXPECT_TRUE(std::filesystem::is_symlink(folder / "loop-a"));
}

TEST_F(FileWritingTest, refusesWhatCannotBeWritten) {
  std::filesystem::create_directory(folder / "folder.plexa");
  auto ontoFolder = writeFileAtomically(folder / "folder.plexa", std::string_view("x"));
  ASSERT_FALSE(ontoFolder);
  EXPECT_EQ(ontoFolder.error().code, EISDIR);

  auto intoMissingFolder = writeFileAtomically(folder / "missing" / "a.plexa", std::string_view("x"));
  ASSERT_FALSE(intoMissingFolder);
  EXPECT_EQ(intoMissingFolder.error().code, ENOENT);
}

// --- The file stays the same file: owner, group, mode, attributes, other names

// The extended attributes of a file, by name.
std::map<std::string, std::string> attributesOf(const std::filesystem::path& path) {
  std::map<std::string, std::string> attributes;
  std::string names(65536, '\0');
  const ssize_t size = ::listxattr(path.c_str(), names.data(), names.size());
  if (size <= 0) return attributes;
  names.resize(static_cast<std::size_t>(size));
  for (std::size_t start = 0; start < names.size();) {
    const std::string name = names.c_str() + start;
    start += name.size() + 1;
    std::string value(65536, '\0');
    const ssize_t length = ::getxattr(path.c_str(), name.c_str(), value.data(), value.size());
    value.resize(length < 0 ? 0 : static_cast<std::size_t>(length));
    attributes[name] = value;
  }
  return attributes;
}

// An access control list in the kernel's form: the mode 0664 with read and write for user 4242.
std::string accessListFor4242() {
  struct Entry {
    std::uint16_t tag;
    std::uint16_t permissions;
    std::uint32_t id;
  };
  const Entry entries[] = {{0x01, 6, 0xffffffff}, {0x02, 6, 4242}, {0x04, 6, 0xffffffff},
                           {0x10, 6, 0xffffffff}, {0x20, 4, 0xffffffff}};
  std::string value(4, '\0');
  value[0] = 2;  // version
  for (const Entry& entry : entries) value.append(reinterpret_cast<const char*>(&entry), sizeof entry);
  return value;
}

// Why the case cannot be tried here, or none.
using Skip = std::optional<std::string>;

Skip setAttribute(const std::filesystem::path& file, const char* name, const std::string& value) {
  if (::setxattr(file.c_str(), name, value.data(), value.size(), 0) == 0) return std::nullopt;
  return std::string("the file system here takes no ") + name + ": " + std::strerror(errno);
}

Skip asRootOnly() {
  if (::geteuid() == 0) return std::nullopt;
  return std::string("only root may give a file to another user");
}

// A group the user belongs to other than the one new files get.
std::optional<gid_t> anotherGroupOfTheUser() {
  if (::geteuid() == 0) return 4343;
  std::vector<gid_t> groups(static_cast<std::size_t>(std::max(::getgroups(0, nullptr), 0)));
  groups.resize(static_cast<std::size_t>(std::max(::getgroups(static_cast<int>(groups.size()), groups.data()), 0)));
  for (gid_t group : groups)
    if (group != ::getegid()) return group;
  return std::nullopt;
}

struct KeptFileCase {
  const char* name;
  // Makes the old file what the case is about; a reason when this machine cannot.
  Skip (*prepare)(const std::filesystem::path& file);
  // What the calls refuse (a file system, a user without the right).
  void (*refuse)(FileWriteCalls& calls);
  // Whether only a write into the file itself keeps it the same file.
  bool inPlace;
};

class FileWritingKeepsTheFileTest : public FileWritingTest, public ::testing::WithParamInterface<KeptFileCase> {};

TEST_P(FileWritingKeepsTheFileTest, aSavedFileIsTheSameFileToEveryoneElse) {
  const KeptFileCase& c = GetParam();
  const std::filesystem::path target = folder / "doc.plexa";
  const std::string old = "the old diagram, longer than the new one";
  std::ofstream(target, std::ios::binary) << old;
  ASSERT_EQ(::chmod(target.c_str(), 0664), 0);
  if (Skip skip = c.prepare(target)) GTEST_SKIP() << *skip;
  struct stat before {};
  ASSERT_EQ(::stat(target.c_str(), &before), 0);
  const std::map<std::string, std::string> attributes = attributesOf(target);
  std::vector<std::string> names = folderEntries(folder);

  FileWriteOptions options;
  if (c.refuse) c.refuse(options.calls);
  auto written = writeFileAtomically(target, std::string_view("new"), options);
  ASSERT_TRUE(written) << written.error().reason;

  struct stat after {};
  ASSERT_EQ(::stat(target.c_str(), &after), 0);
  EXPECT_EQ(after.st_uid, before.st_uid);
  EXPECT_EQ(after.st_gid, before.st_gid);
  EXPECT_EQ(after.st_mode & 07777, before.st_mode & 07777);
  EXPECT_EQ(attributesOf(target), attributes);
  EXPECT_EQ(after.st_nlink, before.st_nlink);
  // The atomic replacement wherever it keeps all of that.
  EXPECT_EQ(after.st_ino == before.st_ino, c.inPlace);
  // Every name shows the new bytes, and nothing else is left.
  EXPECT_EQ(folderEntries(folder), names);
  for (const std::string& name : names) EXPECT_EQ(readWrittenFile(folder / name), "new") << name;
}

INSTANTIATE_TEST_SUITE_P(
    OwnerGroupModeAttributesAndLinks, FileWritingKeepsTheFileTest,
    ::testing::Values(
        KeptFileCase{"UserAttributes",
                     [](const std::filesystem::path& file) -> Skip {
                       if (Skip skip = setAttribute(file, "user.xdg.tags", "diagrams,team")) return skip;
                       return setAttribute(file, "user.xdg.comment", "the draft");
                     },
                     nullptr, false},
        KeptFileCase{"AccessControlList",
                     [](const std::filesystem::path& file) {
                       return setAttribute(file, "system.posix_acl_access", accessListFor4242());
                     },
                     nullptr, false},
        KeptFileCase{"AnotherOwnerAndGroup",
                     [](const std::filesystem::path& file) -> Skip {
                       if (Skip skip = asRootOnly()) return skip;
                       if (::chown(file.c_str(), 4242, 4343) != 0) return std::string(std::strerror(errno));
                       return std::nullopt;
                     },
                     nullptr, false},
        KeptFileCase{"AGroupOfTheUser",
                     [](const std::filesystem::path& file) -> Skip {
                       std::optional<gid_t> group = anotherGroupOfTheUser();
                       if (!group) return std::string("the user belongs to one group only");
                       if (::chown(file.c_str(), static_cast<uid_t>(-1), *group) != 0) return std::string(std::strerror(errno));
                       return std::nullopt;
                     },
                     nullptr, false},
        KeptFileCase{"ASecondHardLink",
                     [](const std::filesystem::path& file) -> Skip {
                       std::filesystem::create_hard_link(file, file.parent_path() / "the same diagram.plexa");
                       return std::nullopt;
                     },
                     nullptr, true},
        KeptFileCase{"AnOwnerTheUserMayNotGive",
                     [](const std::filesystem::path& file) -> Skip {
                       if (Skip skip = asRootOnly()) return skip;
                       if (::chown(file.c_str(), 4242, 4343) != 0) return std::string(std::strerror(errno));
                       return std::nullopt;
                     },
                     [](FileWriteCalls& calls) {
                       calls.changeOwner = [](int, uid_t, gid_t) {
                         errno = EPERM;
                         return -1;
                       };
                     },
                     true},
        KeptFileCase{"AnAttributeANewFileCannotTake",
                     [](const std::filesystem::path& file) { return setAttribute(file, "user.xdg.tags", "kept"); },
                     [](FileWriteCalls& calls) {
                       calls.setAttribute = [](int, const char*, const void*, std::size_t) {
                         errno = ENOTSUP;
                         return -1;
                       };
                     },
                     true}),
    [](const ::testing::TestParamInfo<KeptFileCase>& info) { return std::string(info.param.name); });

// --- Writing into the file itself, interrupted, and put right

using basewerk::InterruptedWriteRecovery;
using basewerk::InterruptedWriteState;
using Outcome = InterruptedWriteRecovery::Outcome;

// The steps of a write into the file itself, in their order.
enum class InPlaceStep { journalWrite, journalSync, journalFolderSync, truncate, fileWrite, fileSync, journalRemoval };

bool isFolder(int descriptor) {
  struct stat status {};
  return ::fstat(descriptor, &status) == 0 && S_ISDIR(status.st_mode);
}

// Calls that kill the process at one step of a write into the file itself (writes die half way).
FileWriteCalls callsDyingAt(InPlaceStep step) {
  FileWriteCalls calls = FileWriteCalls::system();
  const FileWriteCalls real = FileWriteCalls::system();
  // The file is cut before its own writes and syncs; earlier ones are the journal's.
  auto cut = std::make_shared<bool>(false);
  auto dieAt = [step](InPlaceStep here) {
    if (here == step) ::kill(::getpid(), SIGKILL);
  };
  calls.write = [=](int descriptor, const void* bytes, std::size_t size) -> ssize_t {
    if ((*cut ? InPlaceStep::fileWrite : InPlaceStep::journalWrite) == step) {
      (void)real.write(descriptor, bytes, size / 2);
      dieAt(step);
    }
    return real.write(descriptor, bytes, size);
  };
  calls.sync = [=](int descriptor) {
    if (!*cut) dieAt(isFolder(descriptor) ? InPlaceStep::journalFolderSync : InPlaceStep::journalSync);
    if (*cut) dieAt(InPlaceStep::fileSync);
    return real.sync(descriptor);
  };
  calls.truncate = [=](int descriptor, off_t size) {
    dieAt(InPlaceStep::truncate);
    *cut = true;
    return real.truncate(descriptor, size);
  };
  calls.remove = [=](int folder, const char* name) {
    dieAt(InPlaceStep::journalRemoval);
    return real.remove(folder, name);
  };
  return calls;
}

// Runs `work` in a child process and waits for it to be killed.
void runKilledChild(const std::function<void()>& work) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    work();
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGKILL);
}

// Runs `work` in a child process as the user 4242 of the group 4343 (the test runs as root); its
// exit status (`work`'s result), or -1 when it did not end normally.
int runAsAnotherUser(const std::function<int()>& work) {
  const pid_t child = ::fork();
  if (child < 0) return -1;
  if (child == 0) {
    // Ends on its own should anything in it hang.
    ::alarm(60);
    if (::setgroups(0, nullptr) != 0 || ::setgid(4343) != 0 || ::setuid(4242) != 0) ::_exit(100);
    ::_exit(work());
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

struct stat statusOf(const std::filesystem::path& path) {
  struct stat status {};
  ::stat(path.c_str(), &status);
  return status;
}

// A new file takes what it keeps of the old one from the file chosen alone: the name swapped, right
// after the choice, for a file carrying another user's access list or owner (as whoever may write
// the folder can), the saved file has only the chosen file's owner, group, mode and attributes,
// and that user cannot read it.
TEST_F(FileWritingTest, aFileSwappedInAfterTheChoiceIsNeitherReplacedNorCopied) {
  struct Case {
    const char* name;
    // Makes the file swapped in what the case is about; a reason when this machine cannot.
    std::function<Skip(const std::filesystem::path&)> prepare;
  };
  const Case cases[] = {
      {"another user's access list",
       [](const std::filesystem::path& file) -> Skip {
         if (Skip skip = setAttribute(file, "user.xdg.comment", "theirs")) return skip;
         return setAttribute(file, "system.posix_acl_access", accessListFor4242());
       }},
      {"another owner",
       [](const std::filesystem::path& file) -> Skip {
         if (Skip skip = asRootOnly()) return skip;
         if (::chown(file.c_str(), 4242, 4343) != 0 || ::chmod(file.c_str(), 0666) != 0)
           return std::string(std::strerror(errno));
         return std::nullopt;
       }},
  };
  const std::filesystem::path target = folder / "doc.plexa";
  const std::filesystem::path planted = folder / ".y";
  // Open to other users, as a shared folder is: only the file's own permissions keep them out.
  ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(target);
    std::ofstream(target, std::ios::binary) << "the old diagram";
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    if (Skip skip = setAttribute(target, "user.xdg.tags", "mine")) GTEST_SKIP() << *skip;
    std::ofstream(planted, std::ios::binary) << "planted";
    if (Skip skip = c.prepare(planted)) {
      std::cout << "[  SKIPPED ] " << c.name << ": " << *skip << "\n";
      std::filesystem::remove(planted);
      continue;
    }
    const struct stat before = statusOf(target);

    FileWriteOptions options;
    auto swapped = std::make_shared<bool>(false);
    options.calls.status = [&, swapped](int descriptor, struct stat* status) {
      const int shown = ::fstat(descriptor, status);
      if (!*swapped) {
        *swapped = true;
        std::filesystem::rename(planted, target);
      }
      return shown;
    };
    auto written = writeFileAtomically(target, std::string_view("root's new diagram"), options);
    ASSERT_TRUE(*swapped);

    // The name no longer holds the file chosen: nothing replaces the planted file, and nothing
    // new is given its owner, mode or access list.
    ASSERT_FALSE(written);
    EXPECT_NE(written.error().reason.find("changed while it was being saved"), std::string::npos)
        << written.error().reason;
    EXPECT_EQ(readWrittenFile(target), "planted");
    const struct stat after = statusOf(target);
    EXPECT_NE(after.st_ino, before.st_ino);
    EXPECT_EQ(folderEntries(folder), std::vector<std::string>{"doc.plexa"});
  }
}

struct InterruptedCase {
  const char* name;
  InPlaceStep step;
  // What the file holds after the process died there: "old", "new", or "" for neither (cut).
  const char* file;
  // The state found through the file's other name, none when nothing is left; then how it is put
  // right.
  std::optional<InterruptedWriteState> found;
  std::optional<Outcome> outcome;
  // What the file holds after that, through both names.
  const char* recovered;
};

class FileWritingInterruptedTest : public FileWritingTest, public ::testing::WithParamInterface<InterruptedCase> {
 protected:
  const std::string old = std::string(30000, 'o');
  const std::string fresh = std::string(50000, 'n');
  std::string expected(const char* which) const {
    return std::string(which) == "old" ? old : std::string(which) == "new" ? fresh : std::string();
  }
};

// A process killed at any step leaves the file whole, or a journal in the user's folder that puts
// it right the next time it is opened through any of its names: the old bytes back (or the new
// ones kept where they are whole), the same file, and nothing left in either folder. Only a file
// that was cut is worth telling the user about.
TEST_P(FileWritingInterruptedTest, aProcessKilledAtAnyStepLeavesWhatAnyNameOfTheFilePutsRight) {
  const InterruptedCase& c = GetParam();
  const std::filesystem::path target = folder / "doc.plexa";
  const std::filesystem::path other = folder / "other.plexa";
  std::ofstream(target, std::ios::binary) << old;
  ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
  std::filesystem::create_hard_link(target, other);
  const struct stat before = statusOf(target);

  runKilledChild([&] {
    FileWriteOptions options;
    options.calls = callsDyingAt(c.step);
    (void)writeFileAtomically(target, std::string_view(fresh), options);
  });

  const std::string left = readWrittenFile(target);
  if (std::string(c.file).empty()) {
    EXPECT_NE(left, old);
    EXPECT_NE(left, fresh);
  } else {
    EXPECT_EQ(left, expected(c.file));
  }
  EXPECT_EQ(folderEntries(folder), (std::vector<std::string>{"doc.plexa", "other.plexa"}));
  std::optional<basewerk::InterruptedWrite> found = basewerk::findInterruptedWrite(other);
  ASSERT_EQ(found.has_value(), c.found.has_value());
  if (found) {
    EXPECT_EQ(found->state, *c.found);
    EXPECT_EQ(found->journal.parent_path(), journals);
    EXPECT_EQ(found->savedThrough, target);
    // Looking changes nothing; the journal and its folder are the user's alone.
    EXPECT_EQ(readWrittenFile(target), left);
    const struct stat journal = statusOf(found->journal);
    EXPECT_EQ(journal.st_mode & 07777, 0600u);
    EXPECT_EQ(journal.st_uid, ::geteuid());
    EXPECT_EQ(statusOf(journals).st_mode & 07777, 0700u);
  }

  std::optional<InterruptedWriteRecovery> recovered = basewerk::recoverInterruptedWrite(other);
  ASSERT_EQ(recovered.has_value(), c.outcome.has_value());
  if (recovered) {
    EXPECT_EQ(recovered->outcome, *c.outcome);
    EXPECT_EQ(recovered->isWorthTelling(), *c.outcome == Outcome::rolledBack);
    EXPECT_FALSE(recovered->oldBytes);
  }
  for (const std::filesystem::path& name : {target, other}) EXPECT_EQ(readWrittenFile(name), expected(c.recovered)) << name;
  const struct stat after = statusOf(target);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_mode & 07777, 0640u);
  EXPECT_EQ(folderEntries(folder), (std::vector<std::string>{"doc.plexa", "other.plexa"}));
  EXPECT_EQ(journalEntries(), std::vector<std::string>{});
  // Put right once: nothing is found again, through either name.
  EXPECT_FALSE(basewerk::recoverInterruptedWrite(target));
  EXPECT_FALSE(basewerk::findInterruptedWrite(other));

  ASSERT_TRUE(writeFileAtomically(target, std::string_view("saved again")));
  EXPECT_EQ(readWrittenFile(other), "saved again");
  EXPECT_EQ(folderEntries(folder), (std::vector<std::string>{"doc.plexa", "other.plexa"}));
  EXPECT_EQ(journalEntries(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    EachStep, FileWritingInterruptedTest,
    ::testing::Values(
        InterruptedCase{"WhileWritingTheJournal", InPlaceStep::journalWrite, "old", std::nullopt, std::nullopt, "old"},
        InterruptedCase{"BeforeTheJournalIsSynced", InPlaceStep::journalSync, "old", std::nullopt, std::nullopt, "old"},
        InterruptedCase{"BeforeTheJournalsFolderIsSynced", InPlaceStep::journalFolderSync, "old",
                        InterruptedWriteState::fileHoldsOldBytes, Outcome::keptOldBytes, "old"},
        InterruptedCase{"BeforeTheFileIsCut", InPlaceStep::truncate, "old", InterruptedWriteState::fileHoldsOldBytes,
                        Outcome::keptOldBytes, "old"},
        InterruptedCase{"WhileWritingTheNewBytes", InPlaceStep::fileWrite, "", InterruptedWriteState::fileCut,
                        Outcome::rolledBack, "old"},
        InterruptedCase{"BeforeTheNewBytesAreSynced", InPlaceStep::fileSync, "new", InterruptedWriteState::fileHoldsNewBytes,
                        Outcome::keptNewBytes, "new"},
        InterruptedCase{"BeforeTheJournalIsRemoved", InPlaceStep::journalRemoval, "new",
                        InterruptedWriteState::fileHoldsNewBytes, Outcome::keptNewBytes, "new"}),
    [](const ::testing::TestParamInfo<InterruptedCase>& info) { return std::string(info.param.name); });

class FileWritingJournalTest : public FileWritingTest {
 protected:
  std::filesystem::path target() const { return folder / "doc.plexa"; }
  std::filesystem::path other() const { return folder / "other.plexa"; }
  const std::string old = std::string(20000, 'o');
  const std::string fresh = std::string(40000, 'n');

  // A hard-linked document whose write into itself was killed while the new bytes went in.
  void leaveACutFile(const std::filesystem::path& file, const std::string& bytes) {
    runKilledChild([&] {
      FileWriteOptions options;
      options.calls = callsDyingAt(InPlaceStep::fileWrite);
      (void)writeFileAtomically(file, std::string_view(bytes), options);
    });
  }
  void leaveACutFile() {
    std::ofstream(target(), std::ios::binary) << old;
    std::filesystem::create_hard_link(target(), other());
    leaveACutFile(target(), fresh);
    ASSERT_EQ(basewerk::findInterruptedWrite(target())->state, InterruptedWriteState::fileCut);
  }
};

// Putting the old bytes back may be killed too: the journal stays until they are whole.
TEST_F(FileWritingJournalTest, aRollbackKilledHalfWayIsFinishedNextTime) {
  leaveACutFile();
  runKilledChild([&] {
    FileWriteOptions options;
    options.calls = callsDyingAt(InPlaceStep::fileWrite);
    (void)basewerk::recoverInterruptedWrite(target(), options);
  });
  EXPECT_NE(readWrittenFile(target()), old);
  EXPECT_EQ(basewerk::findInterruptedWrite(other())->state, InterruptedWriteState::fileCut);

  EXPECT_EQ(basewerk::recoverInterruptedWrite(other())->outcome, Outcome::rolledBack);
  EXPECT_EQ(readWrittenFile(target()), old);
  EXPECT_EQ(folderEntries(folder), (std::vector<std::string>{"doc.plexa", "other.plexa"}));
  EXPECT_EQ(journalEntries(), std::vector<std::string>{});
}

// A second save over a file an earlier one left cut (another window's Save Anyway) puts it right
// first, so that its journal keeps the last saved version as the old bytes: killed too, the file
// still gets that version back.
TEST_F(FileWritingJournalTest, aSaveOverACutFileKeepsTheLastSavedVersion) {
  leaveACutFile();
  leaveACutFile(other(), std::string(60000, 'm'));
  EXPECT_EQ(basewerk::findInterruptedWrite(target())->state, InterruptedWriteState::fileCut);

  EXPECT_EQ(basewerk::recoverInterruptedWrite(target())->outcome, Outcome::rolledBack);
  EXPECT_EQ(readWrittenFile(other()), old);
  EXPECT_EQ(journalEntries(), std::vector<std::string>{});

  // And one not killed saves its bytes over the version put back.
  leaveACutFile(target(), fresh);
  ASSERT_TRUE(writeFileAtomically(other(), std::string_view("the third version")));
  EXPECT_EQ(readWrittenFile(target()), "the third version");
  EXPECT_EQ(journalEntries(), std::vector<std::string>{});
}

// A file changed by someone after the write died keeps their work; the old bytes go to a plain
// copy beside it that the user can open, never over a file of the user's, and no more readable
// than the file: with its access list, or else for its maker alone.
TEST_F(FileWritingJournalTest, aFileChangedSinceIsLeftAndTheOldBytesKeptBesideIt) {
  for (const bool userHasABackup : {false, true}) {
    SCOPED_TRACE(userHasABackup);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directory(folder);
    if (userHasABackup) std::ofstream(folder / "other.plexa~") << "the user's own backup";
    leaveACutFile();
    const bool hasAccessList = !setAttribute(target(), "system.posix_acl_access", accessListFor4242());
    // Rewritten in place by another program: the same file, other bytes.
    std::ofstream(target(), std::ios::binary | std::ios::trunc) << "someone else's diagram";
    EXPECT_EQ(basewerk::findInterruptedWrite(other())->state, InterruptedWriteState::fileChangedSince);

    std::optional<InterruptedWriteRecovery> recovered = basewerk::recoverInterruptedWrite(other());
    ASSERT_TRUE(recovered);
    EXPECT_EQ(recovered->outcome, Outcome::leftChangedFile);
    EXPECT_TRUE(recovered->isWorthTelling());
    // Beside the name it was opened through.
    const std::string copyName = userHasABackup ? "other.plexa~2" : "other.plexa~";
    EXPECT_EQ(recovered->copy, folder / copyName);
    EXPECT_EQ(readWrittenFile(folder / copyName), old);
    if (hasAccessList)
      EXPECT_EQ(attributesOf(folder / copyName), attributesOf(target()));
    else
      EXPECT_EQ(statusOf(folder / copyName).st_mode & 07777, statusOf(target()).st_mode & 07777);
    EXPECT_EQ(readWrittenFile(other()), "someone else's diagram");
    std::vector<std::string> entries{"doc.plexa", "other.plexa", "other.plexa~"};
    if (userHasABackup) {
      EXPECT_EQ(readWrittenFile(folder / "other.plexa~"), "the user's own backup");
      entries.push_back("other.plexa~2");
    }
    EXPECT_EQ(folderEntries(folder), entries);
    EXPECT_EQ(journalEntries(), std::vector<std::string>{});
    EXPECT_FALSE(basewerk::recoverInterruptedWrite(target()));
  }
}

// Where no copy can be made beside the file (here its name is as long as a name may be), the old
// bytes come back to the caller, and the journal keeps them until the caller has them.
TEST_F(FileWritingJournalTest, theOldBytesComeBackWhereNoCopyCanBeMadeBesideTheFile) {
  const std::filesystem::path longName = folder / (std::string(249, 'l') + ".plexa");
  std::ofstream(longName, std::ios::binary) << old;
  std::filesystem::create_hard_link(longName, other());
  leaveACutFile(longName, fresh);
  std::ofstream(longName, std::ios::binary | std::ios::trunc) << "changed since";

  std::optional<InterruptedWriteRecovery> recovered = basewerk::recoverInterruptedWrite(longName);
  ASSERT_TRUE(recovered);
  EXPECT_EQ(recovered->outcome, Outcome::leftChangedFile);
  EXPECT_TRUE(recovered->copy.empty());
  ASSERT_TRUE(recovered->oldBytes);
  EXPECT_EQ(std::string(recovered->oldBytes->begin(), recovered->oldBytes->end()), old);
  EXPECT_EQ(readWrittenFile(other()), "changed since");
  EXPECT_EQ(folderEntries(folder).size(), 2u);
  EXPECT_TRUE(std::filesystem::exists(recovered->journal));

  basewerk::discardInterruptedWriteJournal(recovered->journal);
  EXPECT_EQ(journalEntries(), std::vector<std::string>{});
  EXPECT_FALSE(basewerk::recoverInterruptedWrite(longName));
}

// A journal as the previous format wrote it for the file, byte for byte: its mark, the file's
// device and inode, the length of the path, the sizes of the old and the new bytes and a hash of
// those and of all that follows (each eight bytes, least significant first); then the path, the
// old bytes and the new ones. Named by the device and inode in the user's folder of journals.
std::filesystem::path leavePreviousFormatJournal(const std::filesystem::path& journals, const std::filesystem::path& file,
                                                 const std::string& old, const std::string& fresh) {
  const struct stat status = statusOf(file);
  const std::string path = file.string();
  const std::uint64_t numbers[] = {static_cast<std::uint64_t>(status.st_dev), status.st_ino, path.size(), old.size(),
                                   fresh.size()};
  basewerk::ContentHash hash;
  for (std::uint64_t number : numbers) hash.addNumber(number);
  for (const std::string* part : {&path, &old, &fresh})
    hash.add({reinterpret_cast<const std::uint8_t*>(part->data()), part->size()});
  std::string bytes = "plexa-journal-2\n";
  auto append = [&bytes](std::uint64_t number) {
    for (int index = 0; index < 8; ++index) bytes.push_back(static_cast<char>(number >> (8 * index)));
  };
  for (std::uint64_t number : numbers) append(number);
  append(hash.value());
  bytes += path + old + fresh;
  std::filesystem::create_directories(journals);
  std::filesystem::permissions(journals.parent_path(), std::filesystem::perms::owner_all);
  std::filesystem::permissions(journals, std::filesystem::perms::owner_all);
  char key[40];
  std::snprintf(key, sizeof key, "%016llx-%016llx", static_cast<unsigned long long>(status.st_dev),
                static_cast<unsigned long long>(status.st_ino));
  const std::filesystem::path journal = journals / (std::string(key) + ".journal");
  std::ofstream(journal, std::ios::binary) << bytes;
  std::filesystem::permissions(journal, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  return journal;
}

// A save interrupted under the previous format's writer is put right as one of today's: its file
// is the one at its recorded name with its device and inode, put back (by that name or any other)
// or kept whole; a journal whose file is not at its name stays, untold, and nothing is written.
// It is never called damaged.
TEST_F(FileWritingJournalTest, aJournalOfThePreviousFormatIsPutRightAsOneOfTodays) {
  struct Case {
    const char* name;
    // What the file holds when the journal is found, and what became of it since.
    std::string (*holds)(const std::string& old, const std::string& fresh);
    void (*since)(const std::filesystem::path& file);
    // Put right through the other name when it is opened, else at a launch.
    bool opened;
    std::optional<Outcome> outcome;
  };
  auto halfTheNewBytes = [](const std::string&, const std::string& fresh) { return fresh.substr(0, fresh.size() / 2); };
  auto theNewBytes = [](const std::string&, const std::string& fresh) { return fresh; };
  auto nothing = [](const std::filesystem::path&) {};
  auto renamed = [](const std::filesystem::path& file) {
    std::filesystem::rename(file, file.parent_path() / "renamed.plexa");
  };
  auto replaced = [](const std::filesystem::path& file) {
    std::ofstream(file.parent_path() / "new", std::ios::binary) << "";
    std::filesystem::rename(file.parent_path() / "new", file);
  };
  const Case cases[] = {
      {"left cut, at a launch", halfTheNewBytes, nothing, false, Outcome::rolledBack},
      {"left cut, opened by another name", halfTheNewBytes, nothing, true, Outcome::rolledBack},
      {"left cut, opened", [](const std::string&, const std::string&) { return std::string(); }, nothing, true,
       Outcome::rolledBack},
      {"holding the new bytes", theNewBytes, nothing, false, Outcome::keptNewBytes},
      {"renamed since, at a launch", halfTheNewBytes, renamed, false, std::nullopt},
      {"renamed since, opened by another name", halfTheNewBytes, renamed, true, std::nullopt},
      {"an empty file at its name since, at a launch", halfTheNewBytes, replaced, false, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(folder);
    std::filesystem::remove_all(state);
    std::filesystem::create_directory(folder);
    std::filesystem::create_directory(state);
    std::ofstream(target(), std::ios::binary) << c.holds(old, fresh);
    std::filesystem::create_hard_link(target(), other());
    const std::filesystem::path journal = leavePreviousFormatJournal(journals, target(), old, fresh);
    if (c.outcome == Outcome::rolledBack) {
      // What plexa-cli and the thumbnailer ask before they read it.
      std::optional<basewerk::InterruptedWrite> found = basewerk::findInterruptedWrite(other());
      ASSERT_TRUE(found);
      EXPECT_EQ(found->state, InterruptedWriteState::fileCut);
      EXPECT_EQ(found->journal, journal);
      EXPECT_EQ(found->savedThrough, target());
    }
    c.since(target());
    const std::string held = readWrittenFile(other());
    std::vector<InterruptedWriteRecovery> recovered;
    if (c.opened) {
      if (std::optional<InterruptedWriteRecovery> one = basewerk::recoverInterruptedWrite(other())) recovered.push_back(*one);
    } else {
      recovered = basewerk::recoverEveryInterruptedWrite();
    }
    if (!c.outcome) {
      EXPECT_TRUE(recovered.empty());
      EXPECT_FALSE(basewerk::findInterruptedWrite(other()));
      EXPECT_EQ(readWrittenFile(other()), held);
      EXPECT_EQ(journalEntries(), std::vector<std::string>{journal.filename().string()});
      continue;
    }
    ASSERT_EQ(recovered.size(), 1u);
    EXPECT_EQ(recovered[0].outcome, *c.outcome);
    EXPECT_EQ(recovered[0].file, c.opened ? other() : target());
    EXPECT_TRUE(recovered[0].copy.empty());
    EXPECT_EQ(readWrittenFile(target()), *c.outcome == Outcome::rolledBack ? old : fresh);
    EXPECT_EQ(readWrittenFile(other()), readWrittenFile(target()));
    EXPECT_EQ(folderEntries(folder), (std::vector<std::string>{"doc.plexa", "other.plexa"}));
    EXPECT_EQ(journalEntries(), std::vector<std::string>{});
    EXPECT_TRUE(basewerk::recoverEveryInterruptedWrite().empty());
  }
}

// Calls that kill the process once the copy of the old bytes is named beside the file, at the
// next sync, before the journal goes.
FileWriteCalls callsDyingOnceThere(const std::filesystem::path& copy) {
  FileWriteCalls calls = FileWriteCalls::system();
  calls.sync = [copy](int descriptor) {
    std::error_code ignored;
    if (std::filesystem::exists(copy, ignored)) ::kill(::getpid(), SIGKILL);
    return FileWriteCalls::system().sync(descriptor);
  };
  return calls;
}

// Old bytes kept apart by a process killed after it named their copy and before the journal went
// are met the next time by that copy: one copy, told once, whichever way the file is put right.
TEST_F(FileWritingJournalTest, aCopyMadeByAProcessKilledBeforeItsJournalWentIsTheOneCopy) {
  enum class Way { openedByAnotherName, atALaunch, bySavingOverIt };
  // How the file is put right; a save over it tells nothing.
  auto putRight = [this](Way way, const FileWriteOptions& options) {
    std::vector<InterruptedWriteRecovery> recovered;
    switch (way) {
      case Way::openedByAnotherName:
        if (auto one = basewerk::recoverInterruptedWrite(other(), options)) recovered.push_back(*one);
        break;
      case Way::atALaunch: recovered = basewerk::recoverEveryInterruptedWrite(options); break;
      case Way::bySavingOverIt:
        EXPECT_TRUE(writeFileAtomically(target(), std::string_view("the next version"), options));
        break;
    }
    return recovered;
  };
  struct Case {
    const char* name;
    Way way;
    // Where the copy goes.
    const char* copy;
  };
  const Case cases[] = {
      {"opened by another name", Way::openedByAnotherName, "other.plexa~"},
      {"at a launch", Way::atALaunch, "doc.plexa~"},
      {"by a save over it", Way::bySavingOverIt, "doc.plexa~"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directory(folder);
    leaveACutFile();
    std::ofstream(target(), std::ios::binary | std::ios::trunc) << "someone else's diagram";
    const std::filesystem::path copy = folder / c.copy;
    runKilledChild([&] {
      FileWriteOptions dying;
      dying.calls = callsDyingOnceThere(copy);
      (void)putRight(c.way, dying);
    });
    ASSERT_EQ(readWrittenFile(copy), old);
    const std::vector<std::string> left = journalEntries();
    ASSERT_EQ(std::count_if(left.begin(), left.end(), [](const std::string& name) { return name.ends_with(".journal"); }), 1);

    std::vector<InterruptedWriteRecovery> recovered = putRight(c.way, {});
    if (c.way != Way::bySavingOverIt) {
      ASSERT_EQ(recovered.size(), 1u);
      EXPECT_EQ(recovered[0].outcome, Outcome::leftChangedFile);
      EXPECT_EQ(recovered[0].copy, copy);
      EXPECT_TRUE(recovered[0].isWorthTelling());
      EXPECT_EQ(readWrittenFile(target()), "someone else's diagram");
    } else {
      EXPECT_EQ(readWrittenFile(target()), "the next version");
    }
    EXPECT_EQ(readWrittenFile(copy), old);
    std::vector<std::string> entries{"doc.plexa", "other.plexa", c.copy};
    std::ranges::sort(entries);
    EXPECT_EQ(folderEntries(folder), entries);
    EXPECT_EQ(journalEntries(), std::vector<std::string>{});
    EXPECT_TRUE(basewerk::recoverEveryInterruptedWrite().empty());
    EXPECT_FALSE(basewerk::recoverInterruptedWrite(other()));
  }
}

// A journal that does not add up tells nothing of what the file should hold: the file stays as it
// is, the journal is set aside and named, and it is told once.
TEST_F(FileWritingJournalTest, aDamagedJournalIsSetAsideAndToldOnce) {
  leaveACutFile();
  const std::filesystem::path journal = basewerk::findInterruptedWrite(target())->journal;
  {
    // One byte of the old bytes changed on the disk.
    std::fstream bytes(journal, std::ios::in | std::ios::out | std::ios::binary);
    bytes.seekp(4000);
    bytes.put('x');
  }
  const std::string cut = readWrittenFile(target());
  EXPECT_EQ(basewerk::findInterruptedWrite(other())->state, InterruptedWriteState::journalDamaged);
  std::optional<InterruptedWriteRecovery> recovered = basewerk::recoverInterruptedWrite(other());
  ASSERT_TRUE(recovered);
  EXPECT_EQ(recovered->outcome, Outcome::failed);
  EXPECT_EQ(recovered->copy.parent_path(), journals);
  EXPECT_TRUE(std::filesystem::exists(recovered->copy));
  EXPECT_EQ(readWrittenFile(target()), cut);
  EXPECT_FALSE(basewerk::recoverInterruptedWrite(target()));
  EXPECT_FALSE(basewerk::findInterruptedWrite(target()));
}

// At a launch a journal is put right only through the name its write went through, and only when
// the file there is the journal's own. A file moved away, gone, or another file or a link at that
// name: nothing is written anywhere, nothing is told, and the journal stays for its file, which
// is put right, and told once, when it is opened by whatever name it has.
TEST_F(FileWritingJournalTest, aLaunchPutsRightOnlyTheFileStillAtItsNameAndTheJournalWaitsForAMovedOne) {
  const std::filesystem::path elsewhere = madeTemporaryFolder("basewerk-elsewhere");
  struct Case {
    const char* name;
    // What became of the file after the write died; where it is to be opened now.
    std::filesystem::path (*since)(const std::filesystem::path& file, const std::filesystem::path& elsewhere);
    bool putRightAtLaunch;
  };
  const Case cases[] = {
      {"left cut", [](const std::filesystem::path& file, const std::filesystem::path&) { return file; }, true},
      {"renamed",
       [](const std::filesystem::path& file, const std::filesystem::path&) {
         std::filesystem::rename(file, file.parent_path() / "renamed.plexa");
         return file.parent_path() / "renamed.plexa";
       },
       false},
      {"replaced by another file",
       [](const std::filesystem::path& file, const std::filesystem::path&) {
         std::ofstream(file.parent_path() / "new", std::ios::binary) << "another program's save";
         std::filesystem::rename(file.parent_path() / "new", file);
         return file.parent_path() / "other.plexa";
       },
       false},
      {"removed",
       [](const std::filesystem::path& file, const std::filesystem::path&) {
         std::filesystem::remove(file);
         return file.parent_path() / "other.plexa";
       },
       false},
      {"a link to another folder's file at its name",
       [](const std::filesystem::path& file, const std::filesystem::path& elsewhere) {
         std::ofstream(elsewhere / "planted", std::ios::binary) << "planted";
         std::filesystem::rename(file, file.parent_path() / "aside.plexa");
         std::filesystem::create_symlink(elsewhere / "planted", file);
         return file.parent_path() / "aside.plexa";
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directory(folder);
    std::filesystem::remove_all(elsewhere / "planted");
    leaveACutFile();
    const std::filesystem::path now = c.since(target(), elsewhere);
    std::vector<std::string> entries = folderEntries(folder);
    const std::string atTheName = std::filesystem::exists(target()) ? readWrittenFile(target()) : "";

    std::vector<InterruptedWriteRecovery> recovered = basewerk::recoverEveryInterruptedWrite();
    if (c.putRightAtLaunch) {
      ASSERT_EQ(recovered.size(), 1u);
      EXPECT_EQ(recovered[0].outcome, Outcome::rolledBack);
      EXPECT_EQ(recovered[0].file, target());
    } else {
      EXPECT_TRUE(recovered.empty());
      EXPECT_EQ(folderEntries(folder), entries);
      EXPECT_EQ(folderEntries(elsewhere), c.name == std::string("a link to another folder's file at its name")
                                              ? std::vector<std::string>{"planted"}
                                              : std::vector<std::string>{});
      if (std::filesystem::exists(target())) {
        EXPECT_EQ(readWrittenFile(target()), atTheName);
      }
      EXPECT_EQ(journalEntries().size(), 1u);
      // Opened by the name it has now: the old bytes, told once.
      EXPECT_EQ(basewerk::findInterruptedWrite(now)->state, InterruptedWriteState::fileCut);
      std::optional<InterruptedWriteRecovery> opened = basewerk::recoverInterruptedWrite(now);
      ASSERT_TRUE(opened);
      EXPECT_EQ(opened->outcome, Outcome::rolledBack);
      EXPECT_TRUE(opened->copy.empty());
      EXPECT_FALSE(basewerk::recoverInterruptedWrite(now));
    }
    EXPECT_EQ(readWrittenFile(other()), old);
    EXPECT_EQ(folderEntries(folder), entries);
    EXPECT_EQ(journalEntries(), std::vector<std::string>{});
    EXPECT_TRUE(basewerk::recoverEveryInterruptedWrite().empty());
  }
  std::filesystem::remove_all(elsewhere);
}

// The calls of the system, but every file's identity as a file system shows it that keeps birth
// times or gives generations of inodes, or neither, each shifted by a step from the real birth
// or from one generation: so that a file with the journal's inode can be made another file.
struct SeenIdentity {
  std::optional<int> birthStep;
  std::optional<std::uint32_t> generation;
};

FileWriteCalls callsSeeing(SeenIdentity seen) {
  FileWriteCalls calls = FileWriteCalls::system();
  calls.identify = [seen](int descriptor, basewerk::FileIdentity& identity) {
    if (FileWriteCalls::system().identify(descriptor, identity) != 0) return -1;
    identity.hasBirthTime = seen.birthStep.has_value();
    identity.birthSeconds = seen.birthStep ? identity.birthSeconds + *seen.birthStep : 0;
    identity.birthNanoseconds = 0;
    identity.hasGeneration = seen.generation.has_value();
    identity.generation = seen.generation.value_or(0);
    return 0;
  };
  return calls;
}

// A journal knows its file by more than the inode, which a file made later may be given: a file
// with the journal's file system and inode but another birth, or (where the file system keeps no
// birth times) another generation of the inode, is never written and never "cut", gets no copy
// beside it, also at a launch where it stands at the name the write went through; the journal
// stays for its own file. The same generation is the same file by any name. Where the file system
// gives neither, the name the write went through must still name the file.
TEST_F(FileWritingJournalTest, aFileWithTheJournalsInodeButAnotherIdentityIsLeftAsItIs) {
  struct Case {
    const char* name;
    SeenIdentity written;
    SeenIdentity opened;
    // Whether the file opened is the journal's own file.
    bool theJournalsFile;
  };
  const Case cases[] = {
      {"born at another time", {0, 7}, {1, 7}, false},
      {"born at the same time", {0, std::nullopt}, {0, std::nullopt}, true},
      {"another generation of the inode, without birth times", {std::nullopt, 7}, {std::nullopt, 8}, false},
      {"the same generation, without birth times", {std::nullopt, 7}, {std::nullopt, 7}, true},
      {"a generation where the journal recorded one but the file shows none", {std::nullopt, 7}, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directory(folder);
    std::ofstream(target(), std::ios::binary) << old;
    std::filesystem::create_hard_link(target(), other());
    runKilledChild([&] {
      FileWriteOptions dying;
      dying.calls = callsSeeing(c.written);
      const FileWriteCalls killing = callsDyingAt(InPlaceStep::fileWrite);
      dying.calls.write = killing.write;
      dying.calls.truncate = killing.truncate;
      (void)writeFileAtomically(target(), std::string_view(fresh), dying);
    });
    const std::string cut = readWrittenFile(target());
    ASSERT_NE(cut, old);
    FileWriteOptions options;
    options.calls = callsSeeing(c.opened);
    if (!c.theJournalsFile) {
      EXPECT_FALSE(basewerk::recoverInterruptedWrite(target(), options));
      EXPECT_FALSE(basewerk::recoverInterruptedWrite(other(), options));
      // At a launch the file at the recorded name is compared with the journal, not with itself.
      EXPECT_TRUE(basewerk::recoverEveryInterruptedWrite(options).empty());
      EXPECT_EQ(readWrittenFile(target()), cut);
      EXPECT_EQ(folderEntries(folder), (std::vector<std::string>{"doc.plexa", "other.plexa"}));
      ASSERT_EQ(journalEntries().size(), 1u);
      options.calls = callsSeeing(c.written);
    } else {
      // The same file, also once the name the write went through shows it no more.
      std::filesystem::rename(target(), folder / "moved.plexa");
    }
    std::optional<InterruptedWriteRecovery> recovered = basewerk::recoverInterruptedWrite(other(), options);
    ASSERT_TRUE(recovered);
    EXPECT_EQ(recovered->outcome, Outcome::rolledBack);
    EXPECT_EQ(readWrittenFile(other()), old);
    EXPECT_EQ(journalEntries(), std::vector<std::string>{});
  }

  // Neither birth times nor generations: a journal of a file at its name is its file's; through
  // another name it is only once the recorded name shows the same file.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directory(folder);
  std::ofstream(target(), std::ios::binary) << old;
  std::filesystem::create_hard_link(target(), other());
  FileWriteOptions options;
  options.calls = callsSeeing({});
  runKilledChild([&] {
    FileWriteOptions dying = options;
    const FileWriteCalls killing = callsDyingAt(InPlaceStep::fileWrite);
    dying.calls.write = killing.write;
    dying.calls.truncate = killing.truncate;
    (void)writeFileAtomically(target(), std::string_view(fresh), dying);
  });
  std::filesystem::rename(target(), folder / "moved.plexa");
  EXPECT_FALSE(basewerk::recoverInterruptedWrite(other(), options));
  EXPECT_NE(readWrittenFile(other()), old);
  std::filesystem::rename(folder / "moved.plexa", target());
  EXPECT_EQ(basewerk::recoverInterruptedWrite(other(), options)->outcome, Outcome::rolledBack);
  EXPECT_EQ(readWrittenFile(target()), old);
  EXPECT_EQ(journalEntries(), std::vector<std::string>{});
}

// A save writes only the file it chose: the name swapped, between the choice and the open, for a
// symbolic link to another folder's file or for another file, the save fails and says so, and
// neither that file nor anything outside the document's folder changes. Putting right an
// interrupted save, swapped the same way while the file is opened, writes nothing and keeps the
// journal.
TEST_F(FileWritingJournalTest, theNameSwappedBetweenTheChoiceAndTheOpenIsNeverWritten) {
  const std::filesystem::path secrets = madeTemporaryFolder("basewerk-secrets");
  const std::filesystem::path secret = secrets / "secret";
  struct Case {
    const char* name;
    bool link;
  };
  for (const Case& c : {Case{"a symbolic link", true}, Case{"another file", false}}) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directory(folder);
    std::ofstream(secret, std::ios::binary | std::ios::trunc) << "root's own";
    ASSERT_EQ(::chmod(secret.c_str(), 0600), 0);
    std::ofstream(target(), std::ios::binary) << old;
    std::filesystem::create_hard_link(target(), other());
    const std::filesystem::path document = target();
    // Swaps the document's name once, right after the name was looked at.
    auto swapAfterTheChoice = [&] {
      auto swapped = std::make_shared<bool>(false);
      FileWriteCalls calls = FileWriteCalls::system();
      calls.status = [&, swapped](int descriptor, struct stat* status) {
        const int shown = ::fstat(descriptor, status);
        if (!*swapped) {
          *swapped = true;
          std::filesystem::remove(document);
          if (c.link)
            std::filesystem::create_symlink(secret, document);
          else
            std::filesystem::create_hard_link(secret, document);
        }
        return shown;
      };
      return calls;
    };
    FileWriteOptions options;
    options.calls = swapAfterTheChoice();
    auto written = writeFileAtomically(document, std::string_view(fresh), options);
    ASSERT_FALSE(written);
    EXPECT_NE(written.error().reason.find("changed while it was being saved"), std::string::npos)
        << written.error().reason;
    EXPECT_EQ(readWrittenFile(secret), "root's own");
    EXPECT_EQ(readWrittenFile(other()), old);
    EXPECT_EQ(folderEntries(secrets), std::vector<std::string>{"secret"});
    EXPECT_EQ(journalEntries(), std::vector<std::string>{});

    // An interrupted save of the document, swapped while it is opened to be put right.
    std::filesystem::remove(document);
    std::filesystem::create_hard_link(other(), document);
    leaveACutFile(document, fresh);
    const std::string cut = readWrittenFile(other());
    options.calls = swapAfterTheChoice();
    // A link is never followed there; another file is a file without a journal.
    EXPECT_FALSE(basewerk::recoverInterruptedWrite(document, options));
    EXPECT_EQ(readWrittenFile(secret), "root's own");
    EXPECT_EQ(folderEntries(secrets), std::vector<std::string>{"secret"});
    EXPECT_EQ(readWrittenFile(other()), cut);
    const std::vector<std::string> left = journalEntries();
    EXPECT_EQ(std::count_if(left.begin(), left.end(), [](const std::string& name) { return name.ends_with(".journal"); }), 1);
    EXPECT_EQ(basewerk::recoverInterruptedWrite(other())->outcome, Outcome::rolledBack);
  }
  std::filesystem::remove_all(secrets);
}

// The copy of the old bytes beside a file changed since is no more readable than the file, also
// where the folder gives every new file an access list the file lacks, or a group the saver cannot
// give it the file's: a user the file denies cannot read the copy.
TEST_F(FileWritingJournalTest, theCopyBesideTheFileIsNeverMoreReadableThanTheFile) {
  if (Skip skip = asRootOnly()) GTEST_SKIP() << "needs a user of its own to be denied: " << *skip;
  struct Case {
    const char* name;
    bool folderDefaultAccessList;
    bool groupCannotBeGiven;
  };
  for (const Case& c : {Case{"a default access list in the folder", true, false},
                        Case{"a folder's group the file's cannot replace", false, true}}) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directory(folder);
    ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
    if (c.folderDefaultAccessList) {
      if (Skip skip = setAttribute(folder, "system.posix_acl_default", accessListFor4242())) GTEST_SKIP() << *skip;
    }
    if (c.groupCannotBeGiven) {
      ASSERT_EQ(::chown(folder.c_str(), 0, 4343), 0);
      ASSERT_EQ(::chmod(folder.c_str(), 02755), 0);
    }
    std::ofstream(target(), std::ios::binary) << old;
    ::removexattr(target().c_str(), "system.posix_acl_access");
    ASSERT_EQ(::chown(target().c_str(), 0, 0), 0);
    ASSERT_EQ(::chmod(target().c_str(), 0640), 0);
    std::filesystem::create_hard_link(target(), other());
    leaveACutFile(target(), fresh);
    std::ofstream(target(), std::ios::binary | std::ios::trunc) << "changed since";
    auto deniedTheFile = [&](const std::filesystem::path& file) {
      return runAsAnotherUser([&] {
               const int opened = ::open(file.c_str(), O_RDONLY);
               return opened < 0 && errno == EACCES ? 0 : 1;
             }) == 0;
    };
    ASSERT_TRUE(deniedTheFile(target()));

    FileWriteOptions options;
    if (c.groupCannotBeGiven)
      options.calls.changeOwner = [](int, uid_t, gid_t) {
        errno = EPERM;
        return -1;
      };
    std::optional<InterruptedWriteRecovery> recovered = basewerk::recoverInterruptedWrite(target(), options);
    ASSERT_TRUE(recovered);
    ASSERT_EQ(recovered->outcome, Outcome::leftChangedFile);
    EXPECT_EQ(readWrittenFile(recovered->copy), old);
    EXPECT_TRUE(deniedTheFile(recovered->copy));
    EXPECT_FALSE(attributesOf(recovered->copy).contains("system.posix_acl_access"));
  }
}

// The folder of journals says what is wrong with it, and names it: a symbolic link, Plexa's folder
// above it another user's, no room on its disk (the document's may have room). Plexa's folder
// open to others' writes is closed to them.
TEST_F(FileWritingJournalTest, aFolderOfJournalsThatCannotBeUsedIsNamedAndSaysWhy) {
  const std::filesystem::path plexa = journals.parent_path();
  const std::filesystem::path elsewhere = madeTemporaryFolder("basewerk-elsewhere");
  struct Case {
    const char* name;
    // Makes the folders so; none when this machine cannot.
    std::function<Skip()> make;
    FileWriteCalls calls;
    std::string reason;
    // The folder itself refused (not merely full): the caller may write without the journal.
    bool refused = true;
  };
  FileWriteCalls full = FileWriteCalls::system();
  full.write = [](int, const void*, std::size_t) -> ssize_t {
    errno = ENOSPC;
    return -1;
  };
  const std::string named = "The folder “" + journals.string() + "” ";
  const Case cases[] = {
      {"a symbolic link", [&] {
         std::filesystem::create_directories(plexa);
         std::filesystem::create_symlink(elsewhere, journals);
         return Skip();
       },
       FileWriteCalls::system(), named + "is a symbolic link, not a folder."},
      {"Plexa's folder another user's", [&] {
         if (Skip skip = asRootOnly()) return skip;
         std::filesystem::create_directories(journals);
         ::chown(plexa.c_str(), 4242, 4343);
         return Skip();
       },
       FileWriteCalls::system(), "The folder “" + plexa.string() + "” is not yours."},
      {"no room left", [&] { return Skip(); }, full, named + "has no room left.", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(state / "plexa");
    std::filesystem::remove_all(folder);
    std::filesystem::create_directory(folder);
    std::ofstream(target(), std::ios::binary) << old;
    std::filesystem::create_hard_link(target(), other());
    if (Skip skip = c.make()) {
      std::cerr << "skipped: " << *skip << "\n";
      continue;
    }
    FileWriteOptions options;
    options.calls = c.calls;
    auto written = writeFileAtomically(target(), std::string_view(fresh), options);
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error().reason, c.reason);
    EXPECT_EQ(written.error().journalRefused, c.refused);
    EXPECT_EQ(readWrittenFile(other()), old);
    EXPECT_EQ(folderEntries(elsewhere), std::vector<std::string>{});
    if (!c.refused) continue;
    // Asked to, it writes into the file without the journal: both names show the new bytes, and
    // nothing is made where the refused folder leads.
    options.writesInPlaceWithoutJournal = true;
    const ino_t inode = statusOf(target()).st_ino;
    ASSERT_TRUE(writeFileAtomically(target(), std::string_view(fresh), options));
    EXPECT_EQ(readWrittenFile(target()), fresh);
    EXPECT_EQ(readWrittenFile(other()), fresh);
    EXPECT_EQ(statusOf(target()).st_ino, inode);
    EXPECT_EQ(folderEntries(elsewhere), std::vector<std::string>{});
    EXPECT_EQ(folderEntries(folder), (std::vector<std::string>{"doc.plexa", "other.plexa"}));
  }

  std::filesystem::remove_all(state / "plexa");
  ASSERT_EQ(::mkdir(plexa.c_str(), 0777), 0);
  ASSERT_EQ(::chmod(plexa.c_str(), 0777), 0);
  ASSERT_TRUE(writeFileAtomically(target(), std::string_view(fresh)));
  EXPECT_EQ(readWrittenFile(other()), fresh);
  EXPECT_EQ(statusOf(plexa).st_mode & 07777, 0755u);
  EXPECT_EQ(statusOf(journals).st_mode & 07777, 0700u);
  std::filesystem::remove_all(elsewhere);
}

// A write into the file itself without the journal whose old bytes cannot be put back either
// leaves the file cut: the error says so, and the old bytes go beside the file as "<name>~"
// where a file can be made there (never through a link at that name, never more readable than
// the file), or nowhere.
TEST_F(FileWritingJournalTest, aWriteWithoutTheJournalThatCannotPutTheOldBytesBackSaysTheFileIsCut) {
  const std::filesystem::path elsewhere = madeTemporaryFolder("basewerk-elsewhere");
  enum class Failing { newBytesOnly, everyByteIntoTheFile, everyWrite };
  struct Case {
    const char* name;
    Failing failing;
    bool linkAtTheCopysName;
    bool cut;
    const char* copy;
  };
  const Case cases[] = {
      {"the old bytes go back", Failing::newBytesOnly, false, false, ""},
      {"the old bytes cannot go back", Failing::everyByteIntoTheFile, false, true, "doc.plexa~"},
      {"a link at the copy's first name", Failing::everyByteIntoTheFile, true, true, "doc.plexa~2"},
      {"no file can be written beside it either", Failing::everyWrite, false, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(state / "plexa");
    std::filesystem::remove_all(folder);
    std::filesystem::create_directory(folder);
    std::filesystem::create_directories(journals.parent_path());
    std::filesystem::create_symlink(elsewhere, journals);
    std::ofstream(target(), std::ios::binary) << old;
    ASSERT_EQ(::chmod(target().c_str(), 0640), 0);
    std::filesystem::create_hard_link(target(), other());
    const std::filesystem::path linked = elsewhere / "linked";
    std::ofstream(linked, std::ios::binary) << "another file";
    if (c.linkAtTheCopysName) std::filesystem::create_symlink(linked, folder / "doc.plexa~");
    const ino_t inode = statusOf(target()).st_ino;
    FileWriteOptions options;
    options.writesInPlaceWithoutJournal = true;
    options.calls.write = [inode, failing = c.failing](int file, const void* bytes, std::size_t size) -> ssize_t {
      struct stat status {};
      const bool intoTheFile = ::fstat(file, &status) == 0 && status.st_ino == inode;
      const bool fails = failing == Failing::everyWrite ||
                         (intoTheFile && (failing == Failing::everyByteIntoTheFile ||
                                          static_cast<const char*>(bytes)[0] == 'n'));
      if (fails) {
        errno = EIO;
        return -1;
      }
      return ::write(file, bytes, size);
    };
    auto written = writeFileAtomically(target(), std::string_view(fresh), options);
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error().code, EIO);
    EXPECT_EQ(written.error().fileLeftCut, c.cut);
    EXPECT_EQ(readWrittenFile(other()), c.cut ? std::string() : old);
    EXPECT_EQ(written.error().oldBytesCopy, *c.copy ? folder / c.copy : std::filesystem::path());
    if (*c.copy) {
      EXPECT_EQ(readWrittenFile(folder / c.copy), old);
      const mode_t copyMode = statusOf(folder / c.copy).st_mode & 07777;
      EXPECT_EQ(copyMode & ~0640u, 0u);
    }
    EXPECT_EQ(readWrittenFile(linked), "another file");
    EXPECT_EQ(folderEntries(elsewhere), std::vector<std::string>{"linked"});
    std::vector<std::string> entries{"doc.plexa", "other.plexa"};
    if (c.linkAtTheCopysName) entries.push_back("doc.plexa~");
    if (*c.copy) entries.push_back(c.copy);
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(folderEntries(folder), entries);
  }
  std::filesystem::remove_all(elsewhere);
}

// The copy beside the file goes only once its folder is on the disk: where the folder cannot be
// synced, the journal stays.
TEST_F(FileWritingJournalTest, theJournalStaysUntilTheFolderOfTheCopyIsSynced) {
  leaveACutFile();
  std::ofstream(target(), std::ios::binary | std::ios::trunc) << "changed since";
  FileWriteOptions options;
  options.calls.sync = [](int descriptor) {
    if (isFolder(descriptor)) {
      errno = EIO;
      return -1;
    }
    return ::fsync(descriptor);
  };
  std::optional<InterruptedWriteRecovery> recovered = basewerk::recoverInterruptedWrite(target(), options);
  ASSERT_TRUE(recovered);
  EXPECT_EQ(recovered->outcome, Outcome::leftChangedFile);
  EXPECT_EQ(readWrittenFile(recovered->copy), old);
  EXPECT_TRUE(std::filesystem::exists(recovered->journal));
}

// Two writes of one file by the user's processes stay apart: the second waits for the first as
// long as it is told, then fails and says why; the file and a later recovery are as after the
// first alone. A lock anyone else takes on the document itself stops nothing.
TEST_F(FileWritingJournalTest, onlyAnotherWriteOfTheUsersHoldsASaveBackAndAReadersLockNever) {
  std::ofstream(target(), std::ios::binary) << old;
  std::filesystem::create_hard_link(target(), other());
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t writer = ::fork();
  ASSERT_GE(writer, 0);
  if (writer == 0) {
    FileWriteOptions options;
    // Stops just before the file is cut, its journal complete.
    options.calls.truncate = [&](int, off_t) {
      (void)::write(ready[1], "!", 1);
      for (;;) ::pause();
      return 0;
    };
    (void)writeFileAtomically(target(), std::string_view(fresh), options);
    ::_exit(0);
  }
  char signal = 0;
  ASSERT_EQ(::read(ready[0], &signal, 1), 1);

  FileWriteOptions options;
  options.sameFileWriteWait = std::chrono::milliseconds(0);
  auto second = writeFileAtomically(other(), std::string_view("second"), options);
  ASSERT_FALSE(second);
  EXPECT_EQ(second.error().code, EBUSY);
  EXPECT_EQ(second.error().reason, "Another Plexa of yours is saving the same file right now. Try again once it is done.")
      << second.error().reason;
  // A write that runs is nobody's to put right.
  EXPECT_FALSE(basewerk::findInterruptedWrite(target()));
  EXPECT_FALSE(basewerk::recoverInterruptedWrite(target()));
  EXPECT_EQ(readWrittenFile(target()), old);

  ::kill(writer, SIGKILL);
  ::waitpid(writer, nullptr, 0);
  ::close(ready[0]);
  ::close(ready[1]);
  EXPECT_EQ(basewerk::recoverInterruptedWrite(other())->outcome, Outcome::keptOldBytes);

  // A reader's exclusive lock on the document, held throughout.
  const int reader = ::open(target().c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  ASSERT_EQ(::flock(reader, LOCK_EX), 0);
  const pid_t saver = ::fork();
  ASSERT_GE(saver, 0);
  if (saver == 0) {
    ::alarm(30);
    ::_exit(writeFileAtomically(target(), std::string_view(fresh)) ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(saver, &status, 0), saver);
  ::close(reader);
  ASSERT_TRUE(WIFEXITED(status)) << "the save waited for the reader's lock";
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(readWrittenFile(other()), fresh);
  EXPECT_EQ(journalEntries(), std::vector<std::string>{});
}

// The journal and its folder are on the disk, both checked, before the file is cut: where either
// sync fails, the file is not touched, no journal stays and the save says why.
TEST_F(FileWritingJournalTest, theJournalAndItsFolderAreSyncedBeforeTheFileIsCut) {
  for (const bool folderFails : {false, true}) {
    SCOPED_TRACE(folderFails);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directory(folder);
    std::ofstream(target(), std::ios::binary) << old;
    std::filesystem::create_hard_link(target(), other());
    FileWriteOptions options;
    bool cut = false;
    const FileWriteCalls real = FileWriteCalls::system();
    options.calls.truncate = [&](int descriptor, off_t size) {
      cut = true;
      return real.truncate(descriptor, size);
    };
    options.calls.sync = [&](int descriptor) {
      if (!cut && isFolder(descriptor) == folderFails) {
        errno = EIO;
        return -1;
      }
      return real.sync(descriptor);
    };
    auto written = writeFileAtomically(target(), std::string_view(fresh), options);
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error().code, EIO);
    EXPECT_FALSE(cut);
    EXPECT_EQ(readWrittenFile(other()), old);
    EXPECT_EQ(journalEntries(), std::vector<std::string>{});
  }
}

// Checked in pieces before anything is read whole: a huge sparse journal with a header that adds
// up costs no more memory than a small one.
TEST_F(FileWritingJournalTest, aHugeJournalIsNeverReadWhole) {
  leaveACutFile();
  const std::filesystem::path journal = basewerk::findInterruptedWrite(target())->journal;
  constexpr std::uint64_t huge = std::uint64_t{256} << 20;
  {
    // The header's sizes say 256 MiB of old bytes; the file is that long, and empty.
    std::fstream bytes(journal, std::ios::in | std::ios::out | std::ios::binary);
    bytes.seekp(40);
    for (int index = 0; index < 8; ++index) bytes.put(static_cast<char>(huge >> (8 * index)));
  }
  const std::uint64_t pathSize = target().native().size();
  std::filesystem::resize_file(journal, 64 + pathSize + huge + fresh.size());
  struct rusage before {};
  ::getrusage(RUSAGE_SELF, &before);

  EXPECT_EQ(basewerk::findInterruptedWrite(target())->state, InterruptedWriteState::journalDamaged);
  EXPECT_EQ(basewerk::recoverInterruptedWrite(target())->outcome, Outcome::failed);

  struct rusage after {};
  ::getrusage(RUSAGE_SELF, &after);
  EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 64 * 1024) << "kilobytes more at the peak";
}

// The journals' folder is the user's alone: one open to others is closed, and one that belongs to
// someone else is never used, neither to write nor to put anything right.
TEST_F(FileWritingJournalTest, aJournalFolderOfSomeoneElseIsNeverUsed) {
  leaveACutFile();
  ASSERT_EQ(::chmod(journals.c_str(), 0755), 0);
  std::ofstream(target(), std::ios::binary | std::ios::trunc) << old;
  ASSERT_EQ(basewerk::recoverInterruptedWrite(target())->outcome, Outcome::keptOldBytes);
  EXPECT_EQ(statusOf(journals).st_mode & 07777, 0700u);

  if (Skip skip = asRootOnly()) GTEST_SKIP() << *skip;
  leaveACutFile(target(), fresh);
  const std::string cut = readWrittenFile(target());
  ASSERT_EQ(::chown(journals.c_str(), 4242, 4343), 0);
  EXPECT_FALSE(basewerk::findInterruptedWrite(target()));
  EXPECT_FALSE(basewerk::recoverInterruptedWrite(target()));
  EXPECT_TRUE(basewerk::recoverEveryInterruptedWrite().empty());
  auto written = writeFileAtomically(target(), std::string_view("new"));
  ASSERT_FALSE(written);
  EXPECT_NE(written.error().reason.find(journals.string()), std::string::npos) << written.error().reason;
  EXPECT_EQ(readWrittenFile(target()), cut);
}

// What other users may do in the document's folder never reaches the document: a file named like
// a journal (in a folder that gives every new file the document's group), a hard link named like
// one to a file of root's, a document swapped for a symbolic link to root's file while it is put
// right.
TEST_F(FileWritingJournalTest, whatOtherUsersLeaveOrSwapBesideTheDocumentNeverReachesIt) {
  if (Skip skip = asRootOnly()) GTEST_SKIP() << *skip;
  ASSERT_EQ(::chown(folder.c_str(), 0, 4343), 0);
  ASSERT_EQ(::chmod(folder.c_str(), 02777), 0);
  std::ofstream(target(), std::ios::binary) << old;
  ASSERT_EQ(::chmod(target().c_str(), 0664), 0);
  std::filesystem::create_hard_link(target(), other());
  const std::filesystem::path secrets = madeTemporaryFolder("basewerk-root");
  const std::filesystem::path secret = secrets / "secret";
  std::ofstream(secret, std::ios::binary) << "root's own";
  ASSERT_EQ(::chmod(secret.c_str(), 0644), 0);
  ASSERT_EQ(runAsAnotherUser([&] {
              std::ofstream(folder / ".doc.plexa~journal", std::ios::binary) << "plexa-journal-1\n" << std::string(40, '\0');
              ::link(secret.c_str(), (folder / ".other.plexa~journal").c_str());
              return 0;
            }),
            0);
  EXPECT_FALSE(basewerk::findInterruptedWrite(target()));
  EXPECT_FALSE(basewerk::recoverInterruptedWrite(target()));
  ASSERT_TRUE(writeFileAtomically(target(), std::string_view(fresh)));
  EXPECT_EQ(readWrittenFile(other()), fresh);
  EXPECT_EQ(readWrittenFile(secret), "root's own");

  // The user's own document, which root saved and whose save died: the user swaps it with a link
  // to root's file, again and again, while root opens it.
  const std::filesystem::path theirs = folder / "theirs";
  std::filesystem::create_directory(theirs);
  ASSERT_EQ(::chown(theirs.c_str(), 4242, 4343), 0);
  const std::filesystem::path document = theirs / "d.plexa";
  std::ofstream(document, std::ios::binary) << old;
  ASSERT_EQ(::chown(document.c_str(), 4242, 4343), 0);
  std::filesystem::create_hard_link(document, theirs / "d2.plexa");
  leaveACutFile(document, fresh);
  const pid_t swapper = ::fork();
  ASSERT_GE(swapper, 0);
  if (swapper == 0) {
    if (::setgroups(0, nullptr) != 0 || ::setgid(4343) != 0 || ::setuid(4242) != 0) ::_exit(100);
    ::alarm(60);
    ::symlink(secret.c_str(), (theirs / "link").c_str());
    for (;;) {
      ::rename(document.c_str(), (theirs / "aside").c_str());
      ::rename((theirs / "link").c_str(), document.c_str());
      ::rename(document.c_str(), (theirs / "link").c_str());
      ::rename((theirs / "aside").c_str(), document.c_str());
    }
  }
  std::optional<InterruptedWriteRecovery> recovered;
  for (int attempt = 0; attempt < 20000 && !recovered; ++attempt) recovered = basewerk::recoverInterruptedWrite(document);
  ::kill(swapper, SIGKILL);
  ::waitpid(swapper, nullptr, 0);
  EXPECT_EQ(readWrittenFile(secret), "root's own");
  ASSERT_TRUE(recovered) << "the document was never opened as itself";
  EXPECT_EQ(recovered->outcome, Outcome::rolledBack);
  EXPECT_EQ(readWrittenFile(theirs / "d2.plexa"), old);
  std::filesystem::remove_all(secrets);
}

// A save into the file itself makes nothing in the file's folder: a writable hard-linked file in
// a folder the user may not write saves.
TEST_F(FileWritingJournalTest, aFileInAFolderTheUserMayNotWriteSavesInPlace) {
  if (Skip skip = asRootOnly()) GTEST_SKIP() << *skip;
  std::ofstream(target(), std::ios::binary) << old;
  std::filesystem::create_hard_link(target(), other());
  ASSERT_EQ(::chown(target().c_str(), 4242, 4343), 0);
  ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
  const std::filesystem::path theirState = madeTemporaryFolder("basewerk-their-state");
  ASSERT_EQ(::chown(theirState.c_str(), 4242, 4343), 0);
  FileWriteOptions options;
  options.journalFolder = theirState / "journals";
  EXPECT_EQ(runAsAnotherUser([&] {
              auto written = writeFileAtomically(target(), std::string_view(fresh), options);
              if (!written) std::cerr << written.error().reason << "\n";
              return written ? 0 : 1;
            }),
            0);
  EXPECT_EQ(readWrittenFile(other()), fresh);
  EXPECT_EQ(folderEntries(folder), (std::vector<std::string>{"doc.plexa", "other.plexa"}));
  EXPECT_EQ(folderEntries(theirState / "journals"), std::vector<std::string>{});
  std::filesystem::remove_all(theirState);
}

// A write into the file itself that fails puts the old bytes back and removes the journal; where
// even that fails, the journal keeps them, and the next open puts them back.
TEST_F(FileWritingTest, aFailedWriteIntoTheFileItselfPutsTheOldBytesBackOrKeepsThemInItsJournal) {
  struct Case {
    const char* name;
    // How many writes into the cut file fail: the first only, or every one.
    bool diskStaysFull;
  };
  for (const Case& c : {Case{"the disk is full once", false}, Case{"the disk stays full", true}}) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directory(folder);
    const std::filesystem::path target = folder / "doc.plexa";
    const std::string old(7202, 'o');
    std::ofstream(target, std::ios::binary) << old;
    std::filesystem::create_hard_link(target, folder / "other.plexa");
    bool cut = false;
    int failed = 0;
    FileWriteOptions options;
    const FileWriteCalls real = FileWriteCalls::system();
    options.calls.truncate = [&](int descriptor, off_t size) {
      cut = true;
      return real.truncate(descriptor, size);
    };
    options.calls.write = [&](int descriptor, const void* bytes, std::size_t size) -> ssize_t {
      if (cut && (c.diskStaysFull || failed == 0)) {
        ++failed;
        errno = ENOSPC;
        return -1;
      }
      return real.write(descriptor, bytes, size);
    };

    auto written = writeFileAtomically(target, std::vector<std::uint8_t>(40000, 'n'), options);

    ASSERT_FALSE(written);
    EXPECT_EQ(written.error().code, ENOSPC);
    if (c.diskStaysFull) {
      EXPECT_EQ(journalEntries().size(), 1u);
      EXPECT_EQ(basewerk::recoverInterruptedWrite(target)->outcome, Outcome::rolledBack);
    }
    EXPECT_EQ(readWrittenFile(folder / "other.plexa"), old);
    EXPECT_EQ(folderEntries(folder), (std::vector<std::string>{"doc.plexa", "other.plexa"}));
    EXPECT_EQ(journalEntries(), std::vector<std::string>{});
  }
}

// --- A place chosen at a save's check, written later

// A document in a folder of its own, and a secret of someone else's elsewhere: a file of the same
// name in a folder of theirs, for a folder swapped for a link to it.
struct PlacePaths {
  std::filesystem::path folder;
  std::filesystem::path documents;
  std::filesystem::path secrets;
  std::filesystem::path document() const { return documents / "doc.plexa"; }
  std::filesystem::path secret() const { return secrets / "doc.plexa"; }
};

class FileWritingPlaceTest : public FileWritingTest, public PlacePaths {
 protected:
  void SetUp() override {
    FileWritingTest::SetUp();
    PlacePaths::folder = FileWritingTest::folder;
    documents = folder / "documents";
    secrets = folder / "secrets";
    std::filesystem::create_directory(documents);
    std::filesystem::create_directory(secrets);
    std::ofstream(secret(), std::ios::binary) << "root's own";
    ASSERT_EQ(::chmod(secret().c_str(), 0600), 0);
  }
  void makeDocument(bool hardLinked) {
    std::ofstream(document(), std::ios::binary) << "the old diagram";
    if (hardLinked) std::filesystem::create_hard_link(document(), folder / "other-name.plexa");
  }
  // The place a save chooses once someone has put a link to the secret at the document's name,
  // in a documents folder made anew.
  std::expected<FileWritePlace, basewerk::FileWriteError> placeOfALinkToTheSecret() {
    std::filesystem::remove_all(documents);
    std::filesystem::create_directory(documents);
    std::filesystem::create_symlink(secret(), document());
    const std::vector<basewerk::FileLink> none;
    return basewerk::chooseFileWritePlace(document(), &none);
  }
  using FileWritingTest::folder;
};

std::span<const std::uint8_t> bytesOf(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

struct PlaceSwap {
  const char* name;
  bool documentExists;
  // Done between the choice and the write, by someone who may write the document's folder.
  std::function<void(const PlacePaths&)> swap;
  // What the document's name shows afterwards.
  const char* left;
};

// Another user's swaps of what stands at the document's name.
const PlaceSwap nameReplacedByALink{"the name replaced by a link", true,
                                    [](const PlacePaths& t) {
                                      std::filesystem::remove(t.document());
                                      std::filesystem::create_symlink(t.secret(), t.document());
                                    },
                                    "root's own"};
const PlaceSwap nameReplacedByAnotherFile{"the name replaced by another file", true,
                                          [](const PlacePaths& t) {
                                            std::ofstream(t.documents / "planted", std::ios::binary) << "someone else's";
                                            std::filesystem::rename(t.documents / "planted", t.document());
                                          },
                                          "someone else's"};

TEST_F(FileWritingPlaceTest, aNameOrFolderSwappedAfterTheChoiceIsNeverWritten) {
  const PlaceSwap swaps[] = {
      nameReplacedByALink,
      nameReplacedByAnotherFile,
      {"the folder replaced by a link", true,
       [](const PlacePaths& t) {
         std::filesystem::rename(t.documents, t.folder / "moved");
         std::filesystem::create_symlink(t.secrets, t.documents);
       },
       "root's own"},
      {"a link put at a name that had nothing", false,
       [](const PlacePaths& t) { std::filesystem::create_symlink(t.secret(), t.document()); },
       "root's own"},
  };
  for (const PlaceSwap& c : swaps) {
    for (bool hardLinked : {false, true}) {
      if (hardLinked && !c.documentExists) continue;
      SCOPED_TRACE(std::string(c.name) + (hardLinked ? ", written into itself" : ", replaced"));
      std::filesystem::remove_all(documents);
      std::filesystem::remove_all(folder / "moved");
      std::filesystem::remove(folder / "other-name.plexa");
      std::filesystem::create_directory(documents);
      if (c.documentExists) makeDocument(hardLinked);
      const struct stat secretBefore = statusOf(secret());

      auto place = basewerk::chooseFileWritePlace(document());
      ASSERT_TRUE(place) << place.error().reason;
      c.swap(*this);
      auto written = writeFileAtomically(*place, bytesOf("the new diagram"));

      ASSERT_FALSE(written);
      EXPECT_EQ(written.error().reason, "It changed while it was being saved.");
      EXPECT_EQ(readWrittenFile(document()), c.left);
      EXPECT_EQ(readWrittenFile(secret()), "root's own");
      EXPECT_EQ(statusOf(secret()).st_ino, secretBefore.st_ino);
      EXPECT_EQ(folderEntries(secrets), std::vector<std::string>{"doc.plexa"});
      if (hardLinked) {
        EXPECT_EQ(readWrittenFile(folder / "other-name.plexa"), "the old diagram");
      }
      EXPECT_EQ(journalEntries(), std::vector<std::string>{});
    }
  }
}

// The place a path leads to is where the system's own lookup leads: through chains of links,
// relative ones, ones to folders on the way, "..", and a link to a file not there yet.
TEST_F(FileWritingPlaceTest, aPlaceIsWhereTheSystemsLookupLeads) {
  std::filesystem::create_directories(folder / "a" / "b");
  std::ofstream(folder / "a" / "b" / "real.plexa") << "real";
  std::filesystem::create_symlink("b/real.plexa", folder / "a" / "first");
  std::filesystem::create_symlink("a/first", folder / "second");
  std::filesystem::create_directory_symlink("a/b", folder / "folder-link");
  std::filesystem::create_symlink("../b/real.plexa", folder / "a" / "b" / "up");
  std::filesystem::create_symlink("not-yet.plexa", folder / "a" / "dangling");
  std::filesystem::create_symlink("loop-2", folder / "loop-1");
  std::filesystem::create_symlink("loop-1", folder / "loop-2");
  struct Case {
    std::filesystem::path path;
    std::size_t links;
    // Where it leads, relative to the folder; none: it cannot be written (the error number).
    std::optional<std::filesystem::path> leadsTo;
    int error;
  };
  const Case cases[] = {
      {"second", 2, "a/b/real.plexa", 0},
      {"folder-link/real.plexa", 1, "a/b/real.plexa", 0},
      {"folder-link/../b/real.plexa", 1, "a/b/real.plexa", 0},
      {"a/b/up", 1, "a/b/real.plexa", 0},
      {"a/dangling", 1, "a/not-yet.plexa", 0},
      {"a/b/", 0, std::nullopt, EISDIR},
      {"a/b", 0, std::nullopt, EISDIR},
      {"loop-1", 0, std::nullopt, ELOOP},
      {"a/b/real.plexa/inside", 0, std::nullopt, ENOTDIR},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.string());
    auto place = basewerk::chooseFileWritePlace(folder / c.path);
    if (!c.leadsTo) {
      ASSERT_FALSE(place);
      EXPECT_EQ(place.error().code, c.error);
      continue;
    }
    ASSERT_TRUE(place) << place.error().reason;
    EXPECT_EQ(place->links.size(), c.links);
    const std::filesystem::path expected = std::filesystem::weakly_canonical(folder / *c.leadsTo);
    EXPECT_EQ(place->folderPath / place->name, expected);
    EXPECT_EQ(place->entry, std::filesystem::exists(expected) ? FileWritePlace::Entry::file : FileWritePlace::Entry::none);
    EXPECT_FALSE(place->leadsElsewhereThan(*place));
    // Chosen again through the same links, it is the same place.
    auto again = basewerk::chooseFileWritePlace(folder / c.path, &place->links);
    ASSERT_TRUE(again);
    EXPECT_EQ(*again, *place);
  }
}

// The same swap once the new file is complete, just before it takes the name: what stands
// there then stays, and so does everything it leads to.
TEST_F(FileWritingPlaceTest, theNewFileTakesTheNameOnlyFromTheEntryChosen) {
  const PlaceSwap swaps[] = {nameReplacedByALink, nameReplacedByAnotherFile};
  for (const PlaceSwap& c : swaps) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(documents);
    std::filesystem::create_directory(documents);
    makeDocument(false);
    auto place = basewerk::chooseFileWritePlace(document());
    ASSERT_TRUE(place);
    FileWriteOptions options;
    bool swapped = false;
    // The first sync is the new file's, complete and not yet at the name.
    options.calls.sync = [&](int descriptor) {
      if (!swapped) {
        swapped = true;
        c.swap(*this);
      }
      return ::fsync(descriptor);
    };
    auto written = writeFileAtomically(*place, bytesOf("the new diagram"), options);
    ASSERT_TRUE(swapped);
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error().reason, "It changed while it was being saved.");
    EXPECT_EQ(readWrittenFile(document()), c.left);
    EXPECT_EQ(std::filesystem::is_symlink(document()), c.left == std::string("root's own"));
    EXPECT_EQ(readWrittenFile(secret()), "root's own");
    EXPECT_EQ(folderEntries(documents), std::vector<std::string>{"doc.plexa"});
  }
}

// Chosen again following only the links of the place before: what a save does once it was told
// that the file changed, and the user saves anyway.
TEST_F(FileWritingPlaceTest, onlyTheLinksOfThePlaceBeforeAreFollowed) {
  struct Case {
    const char* name;
    // Done to the document (the link it is opened through, when one) after it was opened.
    std::function<void(const PlacePaths&)> change;
    bool openedThroughALink;
    // What the place written is, then: the document's name itself, the linked file, or none.
    enum class Written { theName, theLinkedFile, nothing } written;
  };
  const std::filesystem::path linked = folder / "linked.plexa";
  const Case cases[] = {
      {"a link put at the name", [](const PlacePaths& t) {
         std::filesystem::remove(t.document());
         std::filesystem::create_symlink(t.secret(), t.document());
       }, false, Case::Written::theName},
      {"the link it was opened through, unchanged", [](const PlacePaths&) {}, true,
       Case::Written::theLinkedFile},
      {"the link it was opened through, pointed elsewhere", [](const PlacePaths& t) {
         std::filesystem::remove(t.document());
         std::filesystem::create_symlink(t.secret(), t.document());
       }, true, Case::Written::theName},
      {"a link put in place of its folder", [](const PlacePaths& t) {
         std::filesystem::rename(t.documents, t.folder / "moved");
         std::filesystem::create_symlink(t.secrets, t.documents);
       }, false, Case::Written::nothing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(documents);
    std::filesystem::remove_all(folder / "moved");
    std::filesystem::create_directory(documents);
    std::ofstream(linked, std::ios::binary | std::ios::trunc) << "the old diagram";
    if (c.openedThroughALink)
      std::filesystem::create_symlink(linked, document());
    else
      makeDocument(false);
    auto opened = basewerk::chooseFileWritePlace(document());
    ASSERT_TRUE(opened) << opened.error().reason;
    EXPECT_EQ(opened->links.size(), c.openedThroughALink ? 1u : 0u);
    c.change(*this);

    auto place = basewerk::chooseFileWritePlace(document(), &opened->links);
    if (c.written == Case::Written::nothing) {
      ASSERT_FALSE(place);
      EXPECT_EQ(place.error().reason, "It changed while it was being saved.");
    } else {
      ASSERT_TRUE(place) << place.error().reason;
      // Anywhere but the linked file is somewhere else than it was opened at.
      EXPECT_EQ(place->leadsElsewhereThan(*opened), c.written == Case::Written::theName);
      auto written = writeFileAtomically(*place, bytesOf("the new diagram"));
      ASSERT_TRUE(written) << written.error().reason;
      if (c.written == Case::Written::theName) {
        EXPECT_FALSE(std::filesystem::is_symlink(document()));
        EXPECT_EQ(readWrittenFile(document()), "the new diagram");
      } else {
        EXPECT_TRUE(std::filesystem::is_symlink(document()));
        EXPECT_EQ(readWrittenFile(linked), "the new diagram");
      }
      // The place written names the file written, whichever way it went.
      EXPECT_EQ(written->place.entry, FileWritePlace::Entry::file);
      EXPECT_EQ(written->status.st_ino, statusOf(document()).st_ino);
      EXPECT_EQ(written->place.entryInode, statusOf(document()).st_ino);
    }
    EXPECT_EQ(readWrittenFile(secret()), "root's own");
  }
}

// The caller's own check of the version, made again just before the file is written: false
// writes nothing, also into a file written into itself (asked under its lock).
TEST_F(FileWritingPlaceTest, aFileNoLongerHoldingTheVersionCheckedIsNotWritten) {
  for (bool hardLinked : {false, true}) {
    for (bool stillTheVersion : {false, true}) {
      SCOPED_TRACE(std::string(hardLinked ? "written into itself" : "replaced") +
                   (stillTheVersion ? ", still the version" : ", another version"));
      std::filesystem::remove(folder / "other-name.plexa");
      std::filesystem::remove(document());
      makeDocument(hardLinked);
      auto place = basewerk::chooseFileWritePlace(document());
      ASSERT_TRUE(place);
      FileWriteOptions options;
      std::string seen;
      options.isStillTheVersionChecked = [&](int descriptor) {
        std::array<char, 64> bytes{};
        const ssize_t count = ::pread(descriptor, bytes.data(), bytes.size(), 0);
        seen.assign(bytes.data(), count > 0 ? static_cast<std::size_t>(count) : 0);
        return stillTheVersion;
      };
      auto written = writeFileAtomically(*place, bytesOf("the new diagram"), options);
      // Asked of the file itself.
      EXPECT_EQ(seen, "the old diagram");
      EXPECT_EQ(static_cast<bool>(written), stillTheVersion);
      if (!written) {
        EXPECT_TRUE(written.error().changedOnDisk);
      }
      EXPECT_EQ(readWrittenFile(document()), stillTheVersion ? "the new diagram" : "the old diagram");
      EXPECT_EQ(folderEntries(documents), std::vector<std::string>{"doc.plexa"});
      EXPECT_EQ(journalEntries(), std::vector<std::string>{});
    }
  }
}

// Written into itself, the file is written by another program while the journal goes to the
// disk (after the version was found the one checked): nothing is cut, and the journal goes.
TEST_F(FileWritingPlaceTest, aFileWrittenByAnotherProgramWhileTheJournalIsSyncedIsNotCut) {
  makeDocument(true);
  auto place = basewerk::chooseFileWritePlace(document());
  ASSERT_TRUE(place);
  FileWriteOptions options;
  int checks = 0;
  options.isStillTheVersionChecked = [&](int descriptor) {
    ++checks;
    std::array<char, 64> bytes{};
    const ssize_t count = ::pread(descriptor, bytes.data(), bytes.size(), 0);
    return std::string(bytes.data(), count > 0 ? static_cast<std::size_t>(count) : 0) == "the old diagram";
  };
  // The other program's write lands during the first sync of a folder after the version was
  // checked under the file's lock: the journal's name going to the disk.
  bool wrote = false;
  options.calls.sync = [&](int descriptor) {
    struct stat status {};
    if (!wrote && checks == 1 && ::fstat(descriptor, &status) == 0 && S_ISDIR(status.st_mode)) {
      wrote = true;
      std::ofstream(document(), std::ios::binary | std::ios::in | std::ios::out) << "another program's";
    }
    return ::fsync(descriptor);
  };
  auto written = writeFileAtomically(*place, bytesOf("the new diagram"), options);
  ASSERT_TRUE(wrote);
  ASSERT_FALSE(written);
  EXPECT_TRUE(written.error().changedOnDisk);
  EXPECT_EQ(readWrittenFile(document()), "another program's");
  EXPECT_EQ(readWrittenFile(folder / "other-name.plexa"), "another program's");
  EXPECT_EQ(journalEntries(), std::vector<std::string>{});
}

// The name a save's new file waits under, replaced by someone who may write the folder before
// the new file takes the document's name: what they put there never takes it, nothing of theirs
// is removed, and the name keeps what it had.
TEST_F(FileWritingPlaceTest, aTemporaryNameReplacedBeforeTheNewFileTakesTheNameFailsTheSave) {
  for (const bool documentExists : {true, false}) {
    SCOPED_TRACE(documentExists ? "over the old file" : "a new file");
    std::filesystem::remove_all(documents);
    std::filesystem::create_directory(documents);
    if (documentExists) makeDocument(false);
    auto place = basewerk::chooseFileWritePlace(document());
    ASSERT_TRUE(place);
    FileWriteOptions options;
    // A named temporary file from the start, so that its name is there to be replaced.
    options.calls.openUnnamed = [](int, mode_t) {
      errno = EOPNOTSUPP;
      return -1;
    };
    std::string temporaryName;
    options.calls.sync = [&](int descriptor) {
      if (temporaryName.empty()) {
        for (const auto& entry : std::filesystem::directory_iterator(documents))
          if (entry.path().filename().string().starts_with(".px")) temporaryName = entry.path().filename().string();
        std::ofstream(documents / "planted", std::ios::binary) << "someone else's";
        std::filesystem::rename(documents / "planted", documents / temporaryName);
      }
      return ::fsync(descriptor);
    };
    auto written = writeFileAtomically(*place, bytesOf("the new diagram"), options);
    ASSERT_FALSE(temporaryName.empty());
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error().reason, "It changed while it was being saved.");
    if (documentExists) {
      EXPECT_EQ(readWrittenFile(document()), "the old diagram");
      EXPECT_EQ(folderEntries(documents), (std::vector<std::string>{temporaryName, "doc.plexa"}));
    } else {
      EXPECT_EQ(folderEntries(documents), std::vector<std::string>{temporaryName});
    }
    EXPECT_EQ(readWrittenFile(documents / temporaryName), "someone else's");
  }
}

// A new file that takes the place of a link someone put at the name gets the owner, group and
// mode asked for (a document's own file's), the group alone and the mode where the saver may not
// give the owner, and says so.
TEST_F(FileWritingPlaceTest, aNewFileInPlaceOfALinkTakesTheOwnershipAskedFor) {
  const bool isRoot = ::geteuid() == 0;
  struct Case {
    const char* name;
    bool ownerMayBeGiven;
  };
  for (const Case& c : {Case{"the owner may be given", true}, Case{"the owner may not be given", false}}) {
    SCOPED_TRACE(c.name);
    auto place = placeOfALinkToTheSecret();
    ASSERT_TRUE(place);
    ASSERT_EQ(place->entry, FileWritePlace::Entry::link);
    FileWriteOptions options;
    basewerk::FileOwnership wanted;
    wanted.owner = isRoot ? 4242u : ::geteuid();
    wanted.group = isRoot ? 4343u : ::getegid();
    wanted.mode = 0664;
    options.ownershipOfNewFile = wanted;
    if (!c.ownerMayBeGiven)
      options.calls.changeOwner = [](int, uid_t, gid_t) {
        errno = EPERM;
        return -1;
      };
    auto written = writeFileAtomically(*place, bytesOf("the new diagram"), options);
    ASSERT_TRUE(written) << written.error().reason;
    const struct stat now = statusOf(document());
    EXPECT_FALSE(S_ISLNK(now.st_mode));
    EXPECT_EQ(readWrittenFile(secret()), "root's own");
    // Without root the saver's own owner is the one asked for: nothing is changed.
    const bool ownerChanged = isRoot;
    if (c.ownerMayBeGiven || !ownerChanged) {
      EXPECT_EQ(now.st_uid, wanted.owner);
      EXPECT_EQ(now.st_gid, wanted.group);
      EXPECT_EQ(now.st_mode & 07777, 0664u);
      EXPECT_FALSE(written->ownerNotKept);
      EXPECT_FALSE(written->groupNotKept);
    } else {
      // The group the file got instead may do no more than others.
      EXPECT_EQ(now.st_uid, ::geteuid());
      EXPECT_EQ(now.st_mode & 07777, 0644u);
      EXPECT_TRUE(written->ownerNotKept);
      EXPECT_TRUE(written->groupNotKept);
    }
  }
}

// Any file put at the name in place of the document's, whoever owns it, is replaced, never
// written into (its other name, a hard link to another of the owner's files, keeps its bytes),
// and the new file gets the document's ownership, not that file's.
TEST_F(FileWritingPlaceTest, anotherFileAtTheNameGivesWayToTheOwnershipAskedFor) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
  struct Case {
    const char* name;
    uid_t plantedOwner;
    bool plantedHardLinked;
  };
  const Case cases[] = {
      {"another owner's file", 5151, false},
      {"another owner's file with another name", 5151, true},
      {"a file of the document's owner", 4242, false},
      {"a hard link to another file of the document's owner", 4242, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(documents);
    std::filesystem::create_directory(documents);
    std::filesystem::remove(folder / "planted-other-name");
    makeDocument(false);
    ASSERT_EQ(::chown(document().c_str(), 4242, 4343), 0);
    ASSERT_EQ(::chmod(document().c_str(), 0664), 0);
    const struct stat documentStatus = statusOf(document());
    const basewerk::FileOwnership wanted{4242, 4343, 0664, documentStatus.st_dev, documentStatus.st_ino, std::nullopt};
    const std::filesystem::path planted = documents / ".planted";
    std::ofstream(planted, std::ios::binary) << "someone else's";
    ASSERT_EQ(::chown(planted.c_str(), c.plantedOwner, 5252), 0);
    ASSERT_EQ(::chmod(planted.c_str(), 0600), 0);
    if (c.plantedHardLinked) std::filesystem::create_hard_link(planted, folder / "planted-other-name");
    std::filesystem::rename(planted, document());

    auto place = basewerk::chooseFileWritePlace(document());
    ASSERT_TRUE(place);
    FileWriteOptions options;
    options.ownershipOfNewFile = wanted;
    auto written = writeFileAtomically(*place, bytesOf("the new diagram"), options);
    ASSERT_TRUE(written) << written.error().reason;
    EXPECT_EQ(readWrittenFile(document()), "the new diagram");
    const struct stat now = statusOf(document());
    EXPECT_EQ(now.st_uid, 4242u);
    EXPECT_EQ(now.st_gid, 4343u);
    EXPECT_EQ(now.st_mode & 07777, 0664u);
    EXPECT_EQ(now.st_nlink, 1u);
    EXPECT_FALSE(written->ownerNotKept);
    if (c.plantedHardLinked) {
      EXPECT_EQ(readWrittenFile(folder / "planted-other-name"), "someone else's");
    }
  }
}

// Where the saver may not give a new file the document's group, the group the file gets instead
// (the saver's, or the folder's) never had the document's group's rights: it may do only what
// others may, and takes no set-group-ID bit.
TEST_F(FileWritingPlaceTest, aNewFileWithoutTheDocumentsGroupGivesItsGroupNoMoreThanOthers) {
  const bool isRoot = ::geteuid() == 0;
  using ChangeOwner = std::function<int(int, uid_t, gid_t)>;
  const ChangeOwner nothingGiven = [](int, uid_t, gid_t) {
    errno = EPERM;
    return -1;
  };
  const ChangeOwner onlyTheGroupGiven = [](int file, uid_t owner, gid_t group) {
    if (owner != static_cast<uid_t>(-1)) {
      errno = EPERM;
      return -1;
    }
    return ::fchown(file, owner, group);
  };
  struct Case {
    const char* name;
    ChangeOwner changeOwner;
    mode_t mode;
    // What the file gets as root, who is asked for another owner, and as another user, who is
    // asked for their own.
    mode_t asRoot;
    mode_t asUser;
    bool groupGiven = false;
  };
  const Case cases[] = {
      {"nothing given, the group could write", nothingGiven, 0664, 0644, 0644},
      {"nothing given, others may do nothing", nothingGiven, 0660, 0600, 0600},
      {"nothing given, set-id bits", nothingGiven, 06775, 0755, 04755},
      {"the group alone given", onlyTheGroupGiven, 02664, 0664, 0664, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Only root is asked for a group it may give.
    if (c.groupGiven && !isRoot) continue;
    auto place = placeOfALinkToTheSecret();
    ASSERT_TRUE(place);
    basewerk::FileOwnership wanted;
    wanted.owner = isRoot ? 4242u : ::geteuid();
    wanted.group = 4343;
    wanted.mode = c.mode;
    FileWriteOptions options;
    options.ownershipOfNewFile = wanted;
    options.calls.changeOwner = c.changeOwner;
    auto written = writeFileAtomically(*place, bytesOf("the new diagram"), options);
    ASSERT_TRUE(written) << written.error().reason;
    const struct stat now = statusOf(document());
    EXPECT_EQ(now.st_mode & 07777, isRoot ? c.asRoot : c.asUser);
    EXPECT_EQ(now.st_gid == 4343u, c.groupGiven);
    EXPECT_EQ(written->groupNotKept, !c.groupGiven);
    EXPECT_EQ(written->ownerNotKept, isRoot);
    EXPECT_EQ(readWrittenFile(secret()), "root's own");
  }
}

// A new file that takes the document's place gets its extended attributes, its access control
// list among them, as a file replaced by the rename does; one whose access control list cannot
// be set (which may deny someone what the mode allows) is left to its owner alone.
TEST_F(FileWritingPlaceTest, aNewFileInPlaceOfALinkTakesTheDocumentsAttributes) {
  const std::filesystem::path probe = folder / "probe";
  std::ofstream(probe) << "probe";
  // user::rw- user:1:r-- group::r-- mask::r-- other::r--
  using Entry = basewerk::test_support::AccessListEntry;
  const std::vector<char> accessList = basewerk::test_support::accessListValue(
      {{Entry::owner, 6}, {Entry::user, 4, 1}, {Entry::owningGroup, 4}, {Entry::mask, 4}, {Entry::others, 4}});
  if (::setxattr(probe.c_str(), "user.tag", "blue", 4, 0) != 0 ||
      ::setxattr(probe.c_str(), "system.posix_acl_access", accessList.data(), accessList.size(), 0) != 0)
    GTEST_SKIP() << "this file system keeps no user attributes or access control lists";
  const std::vector<basewerk::FileAttribute> attributes{{"user.tag", {'b', 'l', 'u', 'e'}},
                                                        {"system.posix_acl_access", accessList}};
  const auto attributeOf = basewerk::test_support::attributeValue;
  struct Case {
    const char* name;
    bool accessListRefused;
  };
  for (const Case& c : {Case{"every attribute may be set", false}, Case{"the access control list refused", true}}) {
    SCOPED_TRACE(c.name);
    auto place = placeOfALinkToTheSecret();
    ASSERT_TRUE(place);
    FileWriteOptions options;
    options.ownershipOfNewFile = basewerk::FileOwnership{::geteuid(), ::getegid(), 0644, 0, 0, attributes};
    if (c.accessListRefused)
      options.calls.setAttribute = [](int file, const char* name, const void* value, std::size_t size) {
        if (std::string_view(name) == "system.posix_acl_access") {
          errno = EPERM;
          return -1;
        }
        return ::fsetxattr(file, name, value, size, 0);
      };
    auto written = writeFileAtomically(*place, bytesOf("the new diagram"), options);
    ASSERT_TRUE(written) << written.error().reason;
    EXPECT_EQ(attributeOf(document(), "user.tag"), (std::vector<char>{'b', 'l', 'u', 'e'}));
    if (c.accessListRefused) {
      EXPECT_EQ(attributeOf(document(), "system.posix_acl_access"), std::nullopt);
      EXPECT_EQ(statusOf(document()).st_mode & 07777, 0600u);
    } else {
      EXPECT_EQ(attributeOf(document(), "system.posix_acl_access"), accessList);
      EXPECT_EQ(statusOf(document()).st_mode & 07777, 0644u);
      ASSERT_TRUE(written->attributes);
      EXPECT_EQ(written->attributes->size(), 2u);
    }
    EXPECT_EQ(readWrittenFile(secret()), "root's own");
  }
}

// Read where the place was chosen: the file chosen or a failure saying why, never another file
// put at the name meanwhile, and never a wait on what is not a regular file.
TEST_F(FileWritingPlaceTest, aFileIsReadOnlyAtThePlaceChosen) {
  struct Case {
    const char* name;
    std::function<void(const PlacePaths&)> before;  // before the choice
    std::function<void(const PlacePaths&)> after;   // between the choice and the open
    std::optional<std::string> read;
    const char* reason;
    bool notAFile;
  };
  const Case cases[] = {
      {"nothing changed", nullptr, nullptr, "the old diagram", "", false},
      {"the name replaced by a link", nullptr, nameReplacedByALink.swap, std::nullopt,
       "It changed while it was being opened.", false},
      {"the name replaced by another file", nullptr, nameReplacedByAnotherFile.swap, std::nullopt,
       "It changed while it was being opened.", false},
      {"the folder replaced by a link", nullptr,
       [](const PlacePaths& t) {
         std::filesystem::rename(t.documents, t.folder / "moved");
         std::filesystem::create_symlink(t.secrets, t.documents);
       },
       std::nullopt, "It changed while it was being opened.", false},
      {"a FIFO at the name",
       [](const PlacePaths& t) {
         std::filesystem::remove(t.document());
         ASSERT_EQ(::mkfifo(t.document().c_str(), 0644), 0);
       },
       nullptr, std::nullopt, "not a regular file", true},
      {"a link to /dev/zero at the name",
       [](const PlacePaths& t) {
         std::filesystem::remove(t.document());
         std::filesystem::create_symlink("/dev/zero", t.document());
       },
       nullptr, std::nullopt, "not a regular file", true},
      // A regular file by its kind, whose read may wait for the kernel.
      {"a link to a file of /proc at the name",
       [](const PlacePaths& t) {
         std::filesystem::remove(t.document());
         std::filesystem::create_symlink("/proc/self/status", t.document());
       },
       nullptr, std::nullopt, "not a file of a disk", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(documents);
    std::filesystem::remove_all(folder / "moved");
    std::filesystem::create_directory(documents);
    makeDocument(false);
    if (c.before) c.before(*this);
    auto place = basewerk::chooseFileWritePlace(document());
    ASSERT_TRUE(place) << place.error().reason;
    if (c.after) c.after(*this);
    auto file = basewerk::openFileAtPlace(*place);
    if (!c.read) {
      ASSERT_FALSE(file);
      EXPECT_EQ(file.error().reason, c.reason);
      EXPECT_EQ(file.error().notAFile, c.notAFile);
      continue;
    }
    ASSERT_TRUE(file) << file.error().reason;
    auto bytes = file->readAll(basewerk::maximumDocumentFileSize);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), *c.read);
    EXPECT_EQ(file->status().st_ino, place->entryInode);
    // Non-blocking to the end, which a regular file of a disk ignores.
    EXPECT_NE(::fcntl(file->descriptor(), F_GETFL) & O_NONBLOCK, 0);
  }
}

// A read takes at most the limit: a larger file, a sparse one among them, is refused before a byte
// of it is read or room is made for it (the sanitizers' allocator would stop the test at a room of
// terabytes), and one that grows past the limit while read is refused once it does.
TEST_F(FileWritingTest, aReadTakesNoMoreThanTheLimit) {
  struct Case {
    const char* name;
    std::uintmax_t size;
    std::size_t limit;
    // Bytes added once the file is open, before it is read.
    std::string grows;
    bool read;
  };
  constexpr std::uintmax_t tebibyte = std::uintmax_t{1} << 40;
  const Case cases[] = {
      {"at the limit", 10, 10, "", true},
      {"one byte past it", 11, 10, "", false},
      {"a sparse file of 10 TiB", 10 * tebibyte, basewerk::maximumDocumentFileSize, "", false},
      {"a sparse file one byte past the document limit", basewerk::maximumDocumentFileSize + 1,
       basewerk::maximumDocumentFileSize, "", false},
      {"growing within the limit while read", 10, 12, "ab", true},
      {"growing past the limit while read", 10, 12, "abc", false},
      {"growing past the limit by far while read", 10, 12, std::string(200'000, 'x'), false},
  };
  const std::filesystem::path path = folder / "doc.plexa";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(path);
    std::ofstream(path, std::ios::binary) << "0123456789";
    std::error_code error;
    std::filesystem::resize_file(path, c.size, error);
    ASSERT_FALSE(error) << error.message();
    auto file = basewerk::openFileToRead(path);
    ASSERT_TRUE(file) << file.error().reason;
    std::ofstream(path, std::ios::binary | std::ios::app) << c.grows;
    auto bytes = file->readAll(c.limit);
    if (c.read) {
      ASSERT_TRUE(bytes) << bytes.error().reason;
      EXPECT_EQ(bytes->size(), c.size + c.grows.size());
      continue;
    }
    ASSERT_FALSE(bytes);
    EXPECT_TRUE(bytes.error().tooLarge);
    EXPECT_FALSE(bytes.error().notAFile);
  }
}

// The tools' open of a name the user gave: a link there followed, and only a regular file of a
// disk opened for reading, checked on what was opened; a FIFO, a device or a file of /proc at the
// name is refused without being opened, also when it was put there after a look by the name.
TEST_F(FileWritingTest, anOpenByNameOpensNothingButARegularFileOfADisk) {
  const std::filesystem::path path = folder / "doc.plexa";
  const std::filesystem::path fifo = folder / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // A device of its own, where the user may make one (root), else /dev/null.
  std::filesystem::path device = folder / "zero";
  if (::mknod(device.c_str(), S_IFCHR | 0600, makedev(1, 5)) != 0) device = "/dev/null";
  struct Case {
    const char* name;
    std::filesystem::path target;
    std::string reason;
  };
  const Case cases[] = {
      {"a FIFO", fifo, "not a regular file"},
      {"a device", device, "not a regular file"},
      {"a file of /proc", "/proc/self/status", "not a file of a disk"},
      {"a folder", folder, "Is a directory"},
      {"nothing", folder / "missing", "No such file or directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(path);
    std::ofstream(path, std::ios::binary) << "the diagram";
    // Looked at by its name first, as the tools' size check does, then swapped.
    ASSERT_TRUE(std::filesystem::is_regular_file(path));
    std::filesystem::remove(path);
    std::filesystem::create_symlink(c.target, path);
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    const bool watched = c.target.parent_path() == folder && std::filesystem::exists(c.target);
    if (watched) {
      ASSERT_GE(::inotify_add_watch(watch, c.target.c_str(), IN_OPEN), 0);
    }
    auto file = basewerk::openFileToRead(path);
    ASSERT_FALSE(file);
    EXPECT_EQ(file.error().reason, c.reason);
    EXPECT_EQ(file.error().notAFile, c.reason.starts_with("not a"));
    std::array<char, 4096> events;
    if (watched) {
      EXPECT_LT(::read(watch, events.data(), events.size()), 0) << "it was opened";
    }
    ::close(watch);
  }
  std::filesystem::remove(path);
  std::filesystem::create_symlink(folder / "target.plexa", path);
  std::ofstream(folder / "target.plexa", std::ios::binary) << "the diagram";
  auto file = basewerk::openFileToRead(path);
  ASSERT_TRUE(file) << file.error().reason;
  EXPECT_NE(::fcntl(file->descriptor(), F_GETFL) & O_NONBLOCK, 0);
  auto bytes = file->readAll(basewerk::maximumDocumentFileSize);
  ASSERT_TRUE(bytes);
  EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "the diagram");
}

// A save that finds an earlier, interrupted save of the same file, and the file changed since,
// keeps the version before that save beside the file and hands its path back with the file written.
TEST_F(FileWritingJournalTest, aSaveThatPutsRightAnEarlierOneHandsBackTheCopyItMade) {
  leaveACutFile();
  std::ofstream(target(), std::ios::binary | std::ios::trunc) << "someone else's diagram";
  auto place = basewerk::chooseFileWritePlace(other());
  ASSERT_TRUE(place);
  auto written = writeFileAtomically(*place, bytesOf("the new diagram"));
  ASSERT_TRUE(written) << written.error().reason;
  EXPECT_EQ(written->repairCopy, folder / "other.plexa~");
  EXPECT_EQ(readWrittenFile(folder / "other.plexa~"), old);
  EXPECT_EQ(readWrittenFile(target()), "the new diagram");
  EXPECT_EQ(journalEntries(), std::vector<std::string>{});

  // Nothing to put right the next time.
  auto again = writeFileAtomically(*basewerk::chooseFileWritePlace(other()), bytesOf("the third"));
  ASSERT_TRUE(again);
  EXPECT_TRUE(again->repairCopy.empty());
}

}  // namespace
