#include "basewerk/FileWriting.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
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

TEST_F(FileWritingTest, refusesWhatCannotBeWritten) {
  std::filesystem::create_directory(folder / "folder.plexa");
  auto ontoFolder = writeFileAtomically(folder / "folder.plexa", std::string_view("x"));
  ASSERT_FALSE(ontoFolder);
  EXPECT_EQ(ontoFolder.error().code, EISDIR);

  auto intoMissingFolder = writeFileAtomically(folder / "missing" / "a.plexa", std::string_view("x"));
  ASSERT_FALSE(intoMissingFolder);
  EXPECT_EQ(intoMissingFolder.error().code, ENOENT);
}

}  // namespace
