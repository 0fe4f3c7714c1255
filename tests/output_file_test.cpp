// A chart's --output file is replaced whole or not at all: a write that fails
// (a full disk, a file size limit) leaves the old file as it was and no
// partial file beside it.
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

TEST(OutputFile, AReplacedFileHasThePermissionsOfANewOne) {
  ScratchFolder folder;
  fs::path chart = folder.path() / "chart.svg", fresh = folder.path() / "fresh.svg";
  write_text(chart, kOldChart);
  chmod(chart.c_str(), 0600);
  mode_t mask = umask(027);  // the program inherits it
  BinaryRun replaced = chart_to(chart), created = chart_to(fresh);
  umask(mask);
  EXPECT_EQ(replaced.exit_status, 0);
  EXPECT_EQ(created.exit_status, 0);
  struct stat seen {};
  ASSERT_EQ(stat(chart.c_str(), &seen), 0);
  EXPECT_EQ(seen.st_mode & 07777, 0640u);
  ASSERT_EQ(stat(fresh.c_str(), &seen), 0);
  EXPECT_EQ(seen.st_mode & 07777, 0640u);
  EXPECT_EQ(contents(chart), contents(fresh));
  EXPECT_EQ(contents(chart).rfind("</svg>\n"), contents(chart).size() - 7);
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
  EXPECT_NE(contents(target), kOldChart);
  EXPECT_EQ(contents(target).rfind("</svg>\n"), contents(target).size() - 7);
  EXPECT_EQ(names_in(folder.path() / "charts"), std::vector<std::string>{"chart.svg"});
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
