// The microscope's user page teaches by example: each command of its console
// blocks prints exactly the lines below it, and each picture it shows is in
// the repository.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/run_binary.h"
#include "tests/source_files.h"

namespace {

TEST(MicroscopePage, EveryCommandPrintsWhatIsShown) {
  std::vector<ConsoleCommand> commands =
      console_commands(file_lines(source_path("doc/microscope.md")));
  ASSERT_GE(commands.size(), 6u);
  const std::string kProgram = "./build/prismel";
  for (ConsoleCommand& c : commands) {
    for (size_t at; (at = c.command.find(kProgram)) != std::string::npos;)
      c.command.replace(at, kProgram.size(), prismel_binary());
    EXPECT_EQ(run_shell(c.command).output, c.shown) << "doc/microscope.md:" << c.line;
  }
}

TEST(MicroscopePage, EveryPictureIsThere) {
  size_t pictures = 0;
  for (const std::string& line : file_lines(source_path("doc/microscope.md"))) {
    size_t open = line.find("](");
    if (line.rfind("![", 0) != 0 || open == std::string::npos)
      continue;
    std::string file = line.substr(open + 2, line.find(')', open) - open - 2);
    EXPECT_TRUE(std::filesystem::exists(source_path("doc/" + file))) << file;
    ++pictures;
  }
  EXPECT_GE(pictures, 5u);
}

}  // namespace
