#include "basewerk/FileWriting.h"
#include "basewerk/InPlaceWriteJournal.h"

#include <fcntl.h>
#include <signal.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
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
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using basewerk::FileWriteCalls;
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

class FileWritingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "basewerk-write-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder = pattern;
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }

  std::filesystem::path folder;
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

// The steps of a write into the file itself, in their order.
enum class InPlaceStep { copyWrite, copySync, truncate, fileWrite, fileSync, copyRemoval };

constexpr const char* journalName = ".doc.plexa~journal";

using basewerk::InterruptedWriteRecovery;
using basewerk::InterruptedWriteState;
using Outcome = InterruptedWriteRecovery::Outcome;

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
    if ((*cut ? InPlaceStep::fileWrite : InPlaceStep::copyWrite) == step) {
      (void)real.write(descriptor, bytes, size / 2);
      dieAt(step);
    }
    return real.write(descriptor, bytes, size);
  };
  calls.sync = [=](int descriptor) {
    dieAt(*cut ? InPlaceStep::fileSync : InPlaceStep::copySync);
    return real.sync(descriptor);
  };
  calls.truncate = [=](int descriptor, off_t size) {
    dieAt(InPlaceStep::truncate);
    *cut = true;
    return real.truncate(descriptor, size);
  };
  calls.remove = [=](int folder, const char* name) {
    dieAt(InPlaceStep::copyRemoval);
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

struct InterruptedCase {
  const char* name;
  InPlaceStep step;
  // What the file holds after the process died there: "old", "new", or "" for neither (cut).
  const char* file;
  // The state found beside it, none when nothing is left; then how it is put right.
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

// A process killed at any step leaves the file whole, or a journal beside it that puts it right
// the next time it is opened: the old bytes back (or the new ones kept where they are whole)
// through every name of the same file, and nothing left beside it.
TEST_P(FileWritingInterruptedTest, aProcessKilledAtAnyStepLeavesWhatTheNextOpenPutsRight) {
  const InterruptedCase& c = GetParam();
  const std::filesystem::path target = folder / "doc.plexa";
  std::ofstream(target, std::ios::binary) << old;
  ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
  std::filesystem::create_hard_link(target, folder / "other.plexa");
  struct stat before {};
  ASSERT_EQ(::stat(target.c_str(), &before), 0);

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
  std::optional<basewerk::InterruptedWrite> found = basewerk::findInterruptedWrite(target);
  ASSERT_EQ(found.has_value(), c.found.has_value());
  if (found) {
    EXPECT_EQ(found->state, *c.found);
    EXPECT_EQ(found->journal, folder / journalName);
    // Looking changes nothing; the journal takes the file's mode.
    EXPECT_EQ(readWrittenFile(target), left);
    struct stat journal {};
    ASSERT_EQ(::stat((folder / journalName).c_str(), &journal), 0);
    EXPECT_EQ(journal.st_mode & 07777, 0640u);
    EXPECT_EQ(journal.st_uid, before.st_uid);
  }

  std::optional<InterruptedWriteRecovery> recovered = basewerk::recoverInterruptedWrite(target);
  ASSERT_EQ(recovered.has_value(), c.outcome.has_value());
  if (recovered) {
    EXPECT_EQ(recovered->outcome, *c.outcome);
  }
  for (const char* name : {"doc.plexa", "other.plexa"}) EXPECT_EQ(readWrittenFile(folder / name), expected(c.recovered)) << name;
  struct stat after {};
  ASSERT_EQ(::stat(target.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_mode & 07777, 0640u);
  EXPECT_EQ(folderEntries(folder), (std::vector<std::string>{"doc.plexa", "other.plexa"}));
  // Put right once: nothing is found again.
  EXPECT_FALSE(basewerk::recoverInterruptedWrite(target));

  ASSERT_TRUE(writeFileAtomically(target, std::string_view("saved again")));
  EXPECT_EQ(readWrittenFile(folder / "other.plexa"), "saved again");
  EXPECT_EQ(folderEntries(folder), (std::vector<std::string>{"doc.plexa", "other.plexa"}));
}

INSTANTIATE_TEST_SUITE_P(
    EachStep, FileWritingInterruptedTest,
    ::testing::Values(
        InterruptedCase{"WhileCopyingTheOldBytes", InPlaceStep::copyWrite, "old", std::nullopt, std::nullopt, "old"},
        InterruptedCase{"BeforeTheCopyIsSynced", InPlaceStep::copySync, "old", std::nullopt, std::nullopt, "old"},
        InterruptedCase{"BeforeTheFileIsCut", InPlaceStep::truncate, "old", InterruptedWriteState::fileHoldsOldBytes,
                        Outcome::keptOldBytes, "old"},
        InterruptedCase{"WhileWritingTheNewBytes", InPlaceStep::fileWrite, "", InterruptedWriteState::fileCut,
                        Outcome::rolledBack, "old"},
        InterruptedCase{"BeforeTheNewBytesAreSynced", InPlaceStep::fileSync, "new", InterruptedWriteState::fileHoldsNewBytes,
                        Outcome::keptNewBytes, "new"},
        InterruptedCase{"BeforeTheCopyIsRemoved", InPlaceStep::copyRemoval, "new", InterruptedWriteState::fileHoldsNewBytes,
                        Outcome::keptNewBytes, "new"}),
    [](const ::testing::TestParamInfo<InterruptedCase>& info) { return std::string(info.param.name); });

class FileWritingJournalTest : public FileWritingTest {
 protected:
  const std::filesystem::path target() const { return folder / "doc.plexa"; }
  const std::string old = std::string(20000, 'o');
  const std::string fresh = std::string(40000, 'n');

  // A hard-linked document whose write into itself was killed while the new bytes went in.
  void leaveACutFile() {
    std::ofstream(target(), std::ios::binary) << old;
    std::filesystem::create_hard_link(target(), folder / "other.plexa");
    runKilledChild([&] {
      FileWriteOptions options;
      options.calls = callsDyingAt(InPlaceStep::fileWrite);
      (void)writeFileAtomically(target(), std::string_view(fresh), options);
    });
    ASSERT_TRUE(std::filesystem::exists(folder / journalName));
  }
};

// Putting the old bytes back may be killed too: the journal stays until they are whole.
TEST_F(FileWritingJournalTest, aRollbackKilledHalfWayIsFinishedNextTime) {
  leaveACutFile();
  runKilledChild([&] { (void)basewerk::recoverInterruptedWrite(target(), callsDyingAt(InPlaceStep::fileWrite)); });
  EXPECT_NE(readWrittenFile(target()), old);
  EXPECT_EQ(basewerk::findInterruptedWrite(target())->state, InterruptedWriteState::fileCut);

  EXPECT_EQ(basewerk::recoverInterruptedWrite(target())->outcome, Outcome::rolledBack);
  EXPECT_EQ(readWrittenFile(folder / "other.plexa"), old);
  EXPECT_EQ(folderEntries(folder), (std::vector<std::string>{"doc.plexa", "other.plexa"}));
}

// A file changed by someone after the write died keeps their work; the old bytes go to a plain
// copy beside it that the user can open, never over a file of the user's.
TEST_F(FileWritingJournalTest, aFileChangedSinceIsLeftAndTheOldBytesKeptBesideIt) {
  for (const bool userHasABackup : {false, true}) {
    SCOPED_TRACE(userHasABackup);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directory(folder);
    if (userHasABackup) std::ofstream(folder / "doc.plexa~") << "the user's own backup";
    leaveACutFile();
    // Rewritten in place by another program: the same file, other bytes.
    std::ofstream(target(), std::ios::binary | std::ios::trunc) << "someone else's diagram";
    EXPECT_EQ(basewerk::findInterruptedWrite(target())->state, InterruptedWriteState::fileChangedSince);

    std::optional<InterruptedWriteRecovery> recovered = basewerk::recoverInterruptedWrite(target());
    ASSERT_TRUE(recovered);
    EXPECT_EQ(recovered->outcome, Outcome::leftChangedFile);
    const std::string copyName = userHasABackup ? "doc.plexa~2" : "doc.plexa~";
    EXPECT_EQ(recovered->copy, folder / copyName);
    EXPECT_EQ(readWrittenFile(folder / copyName), old);
    EXPECT_EQ(readWrittenFile(folder / "other.plexa"), "someone else's diagram");
    std::vector<std::string> entries{"doc.plexa", "doc.plexa~", "other.plexa"};
    if (userHasABackup) {
      EXPECT_EQ(readWrittenFile(folder / "doc.plexa~"), "the user's own backup");
      entries.insert(entries.begin() + 2, "doc.plexa~2");
    }
    EXPECT_EQ(folderEntries(folder), entries);
    EXPECT_FALSE(basewerk::recoverInterruptedWrite(target()));
  }
}

// Only a journal with the mark and whole is read as one; a file of the user's under its name is
// never removed or replaced, and a damaged journal leaves everything as it is.
TEST_F(FileWritingJournalTest, onlyAWholeMarkedJournalIsActedOn) {
  std::ofstream(target(), std::ios::binary) << old;
  std::filesystem::create_hard_link(target(), folder / "other.plexa");
  std::ofstream(folder / journalName) << "plexa-journal? no, the user's notes";
  EXPECT_FALSE(basewerk::findInterruptedWrite(target()));
  EXPECT_FALSE(basewerk::recoverInterruptedWrite(target()));
  auto written = writeFileAtomically(target(), std::string_view("new"));
  ASSERT_FALSE(written);
  EXPECT_EQ(written.error().code, EEXIST);
  EXPECT_EQ(readWrittenFile(folder / "other.plexa"), old);
  EXPECT_EQ(readWrittenFile(folder / journalName), "plexa-journal? no, the user's notes");

  std::filesystem::remove(folder / journalName);
  std::filesystem::remove(folder / "other.plexa");
  leaveACutFile();
  {
    // One byte of the old bytes changed on the disk.
    std::fstream journal(folder / journalName, std::ios::in | std::ios::out | std::ios::binary);
    journal.seekp(100);
    journal.put('x');
  }
  const std::string cut = readWrittenFile(target());
  EXPECT_EQ(basewerk::findInterruptedWrite(target())->state, InterruptedWriteState::journalDamaged);
  std::optional<InterruptedWriteRecovery> recovered = basewerk::recoverInterruptedWrite(target());
  ASSERT_TRUE(recovered);
  EXPECT_EQ(recovered->outcome, Outcome::failed);
  EXPECT_EQ(recovered->copy, folder / journalName);
  EXPECT_EQ(readWrittenFile(target()), cut);
  EXPECT_TRUE(std::filesystem::exists(folder / journalName));
}

// Root saving a user's file: the journal, where the old bytes may be the only ones left, is the
// user's to read.
TEST_F(FileWritingJournalTest, theJournalBelongsToTheFilesOwner) {
  if (Skip skip = asRootOnly()) GTEST_SKIP() << *skip;
  std::ofstream(target(), std::ios::binary) << old;
  ASSERT_EQ(::chown(target().c_str(), 4242, 4343), 0);
  ASSERT_EQ(::chmod(target().c_str(), 0600), 0);
  std::filesystem::create_hard_link(target(), folder / "other.plexa");
  runKilledChild([&] {
    FileWriteOptions options;
    options.calls = callsDyingAt(InPlaceStep::truncate);
    (void)writeFileAtomically(target(), std::string_view(fresh), options);
  });
  struct stat journal {};
  ASSERT_EQ(::stat((folder / journalName).c_str(), &journal), 0);
  EXPECT_EQ(journal.st_uid, 4242u);
  EXPECT_EQ(journal.st_gid, 4343u);
  EXPECT_EQ(journal.st_mode & 07777, 0600u);
}

// Putting a journal right writes its bytes into the file: one that a user who may not write the
// file put beside it (in a shared folder) is never acted on; one of a member of a group that may
// write it is.
TEST_F(FileWritingJournalTest, aJournalOfSomeoneWhoMayNotWriteTheFileIsNeverActedOn) {
  if (Skip skip = asRootOnly()) GTEST_SKIP() << *skip;
  leaveACutFile();
  ASSERT_EQ(::chmod(target().c_str(), 0644), 0);
  const std::string cut = readWrittenFile(target());
  ASSERT_EQ(::chown((folder / journalName).c_str(), 4242, 4343), 0);
  EXPECT_FALSE(basewerk::findInterruptedWrite(target()));
  EXPECT_FALSE(basewerk::recoverInterruptedWrite(target()));
  EXPECT_EQ(readWrittenFile(target()), cut);
  EXPECT_TRUE(std::filesystem::exists(folder / journalName));

  ASSERT_EQ(::chown(target().c_str(), 0, 4343), 0);
  ASSERT_EQ(::chmod(target().c_str(), 0664), 0);
  EXPECT_EQ(basewerk::recoverInterruptedWrite(target())->outcome, Outcome::rolledBack);
  EXPECT_EQ(readWrittenFile(folder / "other.plexa"), old);
}

TEST_F(FileWritingJournalTest, journalNamesStayWithinTheLengthLimit) {
  EXPECT_EQ(basewerk::inPlaceWriteJournalName("doc.plexa"), journalName);
  const std::string longA = std::string(250, 'a') + ".plexa";
  const std::string longB = std::string(250, 'a') + ".PLEXA";
  EXPECT_LE(basewerk::inPlaceWriteJournalName(longA).size(), 255u);
  EXPECT_NE(basewerk::inPlaceWriteJournalName(longA), basewerk::inPlaceWriteJournalName(longB));
}

// A write into the file itself that fails puts the old bytes back and removes the journal; where
// even that fails, the journal keeps them, and the next open puts them back.
TEST_F(FileWritingTest, aFailedWriteIntoTheFileItselfPutsTheOldBytesBackOrKeepsThemBesideIt) {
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
      EXPECT_EQ(folderEntries(folder), (std::vector<std::string>{journalName, "doc.plexa", "other.plexa"}));
      EXPECT_EQ(basewerk::recoverInterruptedWrite(target)->outcome, Outcome::rolledBack);
    }
    EXPECT_EQ(readWrittenFile(folder / "other.plexa"), old);
    EXPECT_EQ(folderEntries(folder), (std::vector<std::string>{"doc.plexa", "other.plexa"}));
  }
}

}  // namespace
