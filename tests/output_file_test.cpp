// A chart's --output file is replaced whole or not at all: a write that fails
// (a full disk, a file size limit) leaves the old file as it was and no
// partial file beside it; what cannot be replaced without harm (a pipe, the
// shell's descriptors, a file with several links) is written in place.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tests/run_binary.h"

namespace {

namespace fs = std::filesystem;

// A folder of this test's own, removed with everything in it at the end.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (fs::path(testing::TempDir()) / "prismel-output-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
      throw std::runtime_error("mkdtemp");
    path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

std::string contents(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

void write_text(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

std::vector<std::string> names_in(const fs::path& folder) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

BinaryRun chart_to(const fs::path& path, long file_size_limit = 0) {
  BinaryOptions options;
  options.arguments = {"chart", "--output", path.string()};
  options.input = [] { return std::string_view(); };
  options.file_size_limit = file_size_limit;
  return run_binary(options);
}

mode_t mode_of(const fs::path& path) {
  struct stat seen {};
  return stat(path.c_str(), &seen) == 0 ? seen.st_mode & 07777 : 0;
}

bool is_whole_chart(const std::string& text) {
  return text.rfind("<?xml", 0) == 0 && text.size() > 7 &&
         text.compare(text.size() - 7, 7, "</svg>\n") == 0;
}

const char kOldChart[] = "<svg>the chart of yesterday</svg>\n";

TEST(OutputFile, AWriteThatFailsLeavesTheOldFileAndNoPartialOne) {
  ScratchFolder folder;
  fs::path chart = folder.path() / "chart.svg";
  write_text(chart, kOldChart);
  // The chart is far larger than 4 KiB, so its writing fails part way.
  BinaryRun run = chart_to(chart, 4096);
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_EQ(run.error_output,
            "prismel chart: cannot write '" + chart.string() + "': File too large\n");
  EXPECT_EQ(contents(chart), kOldChart);
  EXPECT_EQ(names_in(folder.path()), std::vector<std::string>{"chart.svg"});
}

// A real full disk: a tmpfs of 256 KiB, filled up, on which the chart's
// 700 KB cannot fit.  Mounting needs root, so elsewhere the test is skipped
// and the file size limit above stands in for it.
TEST(OutputFile, OnAFullDiskTheOldFileStaysAsItWas) {
  ScratchFolder folder;
  fs::path disk = folder.path() / "disk";
  fs::create_directory(disk);
  if (mount("prismel-test", disk.c_str(), "tmpfs", 0, "size=256k") != 0)
    GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
  fs::path chart = disk / "chart.svg";
  write_text(chart, kOldChart);
  write_text(disk / "filler", std::string(200 * 1024, 'x'));
  BinaryRun run = chart_to(chart);
  std::string old = contents(chart);
  std::vector<std::string> names = names_in(disk);
  umount2(disk.c_str(), MNT_DETACH);
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_EQ(run.error_output,
            "prismel chart: cannot write '" + chart.string() + "': No space left on device\n");
  EXPECT_EQ(old, kOldChart);
  EXPECT_EQ(names, (std::vector<std::string>{"chart.svg", "filler"}));
}

TEST(OutputFile, AReplacedFileKeepsItsPermissionsAndANewOneHasTheUmasks) {
  ScratchFolder folder;
  fs::path chart = folder.path() / "chart.svg", fresh = folder.path() / "fresh.svg";
  write_text(chart, kOldChart);
  chmod(chart.c_str(), 0600);
  mode_t mask = umask(027);  // the program inherits it
  BinaryRun replaced = chart_to(chart), created = chart_to(fresh);
  umask(mask);
  EXPECT_EQ(replaced.exit_status, 0);
  EXPECT_EQ(created.exit_status, 0);
  EXPECT_EQ(mode_of(chart), 0600u);
  EXPECT_EQ(mode_of(fresh), 0640u);
  EXPECT_EQ(contents(chart), contents(fresh));
  EXPECT_TRUE(is_whole_chart(contents(chart)));
}

// Replacing a file with several names would leave the others on the old
// text: it is written in place, and a disk too small for it (here a file
// size limit) is found before a byte of the old text is changed.
TEST(OutputFile, AFileWithSeveralLinksIsWrittenInPlaceAndKeptWholeOnAFullDisk) {
  ScratchFolder folder;
  fs::path chart = folder.path() / "chart.svg", other = folder.path() / "other.svg";
  write_text(chart, kOldChart);
  fs::create_hard_link(chart, other);
  BinaryRun failed = chart_to(chart, 4096);
  EXPECT_EQ(failed.exit_status, 1);
  EXPECT_EQ(failed.error_output,
            "prismel chart: cannot write '" + chart.string() + "': File too large\n");
  EXPECT_EQ(contents(other), kOldChart);
  BinaryRun run = chart_to(chart);
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_TRUE(is_whole_chart(contents(other)));
  EXPECT_EQ(contents(other), contents(chart));
  EXPECT_EQ(fs::hard_link_count(chart), 2u);
  EXPECT_EQ(names_in(folder.path()), (std::vector<std::string>{"chart.svg", "other.svg"}));
}

// A user who may write a file but not its folder (a shared folder of
// results) has it written in place.  Root may write any folder, so there the
// program runs as nobody: a copy of it, with its module, where nobody may
// reach it, as the build's own folder may be private.
TEST(OutputFile, AFileInAFolderTheUserMayNotWriteIsWrittenInPlace) {
  ScratchFolder folder;
  chmod(folder.path().c_str(), 0755);
  fs::path results = folder.path() / "results", chart = results / "chart.svg";
  fs::create_directory(results);
  write_text(chart, kOldChart);
  chmod(chart.c_str(), 0644);
  BinaryOptions options;
  options.input = [] { return std::string_view(); };
  options.arguments = {"chart", "--output", chart.string()};
  if (geteuid() == 0) {
    fs::path program = folder.path() / "prismel";
    fs::path built(prismel_binary());
    fs::copy_file(built, program);
    fs::copy_file(built.parent_path() / "prismel-command-line.so",
                  folder.path() / "prismel-command-line.so");
    ASSERT_EQ(chown(chart.c_str(), 65534, 65534), 0);
    options.program = "/usr/bin/setpriv";
    options.arguments.insert(options.arguments.begin(), {"--reuid=65534", "--regid=65534",
                                                         "--clear-groups", program.string()});
    BinaryOptions probe = options;
    probe.arguments.resize(4);
    probe.arguments.push_back("--version");
    if (run_binary(probe).exit_status != 0)
      GTEST_SKIP() << "nobody may not reach " << folder.path();
  }
  // The folder may be entered but not written.
  chmod(results.c_str(), 0555);
  BinaryRun run = run_binary(options);
  chmod(results.c_str(), 0755);
  EXPECT_EQ(run.exit_status, 0) << run.error_output;
  EXPECT_TRUE(is_whole_chart(contents(chart)));
  EXPECT_EQ(names_in(results), std::vector<std::string>{"chart.svg"});
}

// Root may give a file away, so the replaced file keeps its owner too.
TEST(OutputFile, AReplacedFileKeepsItsOwnerWhereTheUserMayGiveIt) {
  if (geteuid() != 0)
    GTEST_SKIP() << "only root may give a file to another user";
  ScratchFolder folder;
  fs::path chart = folder.path() / "chart.svg";
  write_text(chart, kOldChart);
  ASSERT_EQ(chown(chart.c_str(), 65534, 65534), 0);
  EXPECT_EQ(chart_to(chart).exit_status, 0);
  struct stat seen {};
  ASSERT_EQ(stat(chart.c_str(), &seen), 0);
  EXPECT_EQ(seen.st_uid, 65534u);
  EXPECT_EQ(seen.st_gid, 65534u);
  EXPECT_EQ(seen.st_nlink, 1u);
  EXPECT_TRUE(is_whole_chart(contents(chart)));
}

// A name as long as the folder allows leaves no room to add to it for the
// temporary file's name, which is then shortened.
TEST(OutputFile, ANameAsLongAsTheFolderAllowsIsWritten) {
  ScratchFolder folder;
  for (size_t length : {254u, 255u}) {
    fs::path chart = folder.path() / (std::string(length - 4, 'c') + ".svg");
    write_text(chart, kOldChart);
    BinaryRun run = chart_to(chart);
    EXPECT_EQ(run.exit_status, 0) << run.error_output;
    EXPECT_TRUE(is_whole_chart(contents(chart)));
    fs::remove(chart);
    EXPECT_EQ(chart_to(chart).exit_status, 0);
    EXPECT_TRUE(is_whole_chart(contents(chart)));
    fs::remove(chart);
    EXPECT_TRUE(names_in(folder.path()).empty());
  }
}

TEST(OutputFile, ALinkIsFollowedAndTheFileItNamesReplaced) {
  ScratchFolder folder;
  fs::path target = folder.path() / "charts" / "chart.svg", link = folder.path() / "latest.svg";
  fs::create_directory(folder.path() / "charts");
  write_text(target, kOldChart);
  fs::create_symlink(target, link);
  BinaryRun run = chart_to(link);
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(fs::read_symlink(link), target);
  EXPECT_TRUE(is_whole_chart(contents(target)));
  EXPECT_EQ(names_in(folder.path() / "charts"), std::vector<std::string>{"chart.svg"});
}

// A link to a file not there yet is made through a temporary file too: a
// failed write leaves neither a partial file nor a temporary one.
TEST(OutputFile, ALinkToNoFileYetGetsAWholeFileOrNone) {
  ScratchFolder folder;
  fs::path target = folder.path() / "charts" / "chart.svg", link = folder.path() / "latest.svg";
  fs::create_directory(folder.path() / "charts");
  fs::create_symlink(fs::path("charts") / "chart.svg", link);
  BinaryRun failed = chart_to(link, 4096);
  EXPECT_EQ(failed.exit_status, 1);
  EXPECT_EQ(failed.error_output,
            "prismel chart: cannot write '" + link.string() + "': File too large\n");
  EXPECT_TRUE(names_in(folder.path() / "charts").empty());
  EXPECT_EQ(chart_to(link).exit_status, 0);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_TRUE(is_whole_chart(contents(target)));
}

// The shell's own descriptors are written as the shell opened them: a chart
// sent to /dev/stdout of "prismel ... >> log" is added to the log, which is
// neither replaced nor cut.
TEST(OutputFile, ADescriptorOfTheProgramIsWrittenAsItStands) {
  ScratchFolder folder;
  fs::path log = folder.path() / "log.txt";
  for (const char* path : {"/dev/stdout", "/dev/fd/1", "/proc/self/fd/1"}) {
    write_text(log, "keep\n");
    BinaryOptions options;
    options.input = [] { return std::string_view(); };
    options.arguments = {"chart", "--output", path};
    options.output_file = log.c_str();
    options.output_appended = true;
    BinaryRun run = run_binary(options);
    EXPECT_EQ(run.exit_status, 0) << path << ": " << run.error_output;
    std::string written = contents(log);
    EXPECT_EQ(written.substr(0, 5), "keep\n") << path;
    EXPECT_TRUE(is_whole_chart(written.substr(5))) << path;
  }
}

TEST(OutputFile, APipeIsWrittenInPlace) {
  ScratchFolder folder;
  fs::path pipe = folder.path() / "pipe";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  std::string read_back;
  std::thread reader([&] { read_back = contents(pipe); });
  BinaryRun run = chart_to(pipe);
  reader.join();
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_TRUE(fs::is_fifo(pipe));
  EXPECT_TRUE(is_whole_chart(read_back));
}

TEST(OutputFile, ADeviceIsWrittenInPlace) {
  BinaryRun to_null = chart_to("/dev/null");
  EXPECT_EQ(to_null.exit_status, 0);
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  BinaryRun to_full = chart_to("/dev/full");
  EXPECT_EQ(to_full.exit_status, 1);
  EXPECT_EQ(to_full.error_output,
            "prismel chart: cannot write '/dev/full': No space left on device\n");
}

TEST(OutputFile, AFolderThatIsNotThereIsNamedInTheError) {
  ScratchFolder folder;
  fs::path chart = folder.path() / "missing" / "chart.svg";
  BinaryRun run = chart_to(chart);
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_EQ(run.error_output,
            "prismel chart: cannot write '" + chart.string() + "': No such file or directory\n");
}

}  // namespace
