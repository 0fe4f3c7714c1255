#include "commands/input_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// A file of |size| bytes that no two blocks could hold the same: each is its
// offset's low byte.
std::string numbered_bytes(size_t size) {
  std::string text(size, '\0');
  for (size_t i = 0; i < size; ++i)
    text[i] = static_cast<char>(i % 251);
  return text;
}

std::string scratch_file(const std::string& name, const std::string& text) {
  std::string path = testing::TempDir() + "prismel-" + std::to_string(getpid()) + "-" + name;
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

TEST(InputFile, HandsOnEveryByteInOrderAcrossBlocks) {
  const std::string text = numbered_bytes(200 * 1024 + 7);
  const std::string path = scratch_file("blocks", text);
  std::string read;
  size_t blocks = 0;
  std::optional<std::string> problem = read_blocks(path, [&](std::string_view block) {
    read.append(block);
    ++blocks;
    return true;
  });
  std::filesystem::remove(path);
  EXPECT_EQ(problem, std::nullopt);
  EXPECT_EQ(read, text);
  EXPECT_GT(blocks, 1u);
}

TEST(InputFile, StopsWhenTheReaderHasEnough) {
  const std::string path = scratch_file("stop", numbered_bytes(200 * 1024));
  size_t blocks = 0;
  std::optional<std::string> problem = read_blocks(path, [&](std::string_view) {
    ++blocks;
    return false;
  });
  std::filesystem::remove(path);
  EXPECT_EQ(problem, std::nullopt);
  EXPECT_EQ(blocks, 1u);
}

TEST(InputFile, NamesTheFileItCannotRead) {
  struct Unread {
    std::string path, problem;
  };
  const Unread unread[] = {
      {"/nonexistent/rows.csv", "cannot read '/nonexistent/rows.csv': No such file or directory"},
      {"/", "cannot read '/': Is a directory"},
  };
  for (const Unread& u : unread) {
    bool handed = false, read_failed = false;
    std::optional<std::string> problem = read_blocks(
        u.path,
        [&](std::string_view) {
          handed = true;
          return true;
        },
        &read_failed);
    EXPECT_EQ(problem, u.problem);
    // Input failed (status 1): the command was right, the file not.
    EXPECT_TRUE(read_failed) << u.path;
    EXPECT_FALSE(handed) << u.path;
    InputFile file(u.path);
    EXPECT_FALSE(file.opened()) << u.path;
  }
}

}  // namespace
