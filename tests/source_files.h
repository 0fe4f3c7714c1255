// The files the tests read and write, and the shell they run tools in:
// written once for every test file.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// |relative| in the source folder.  The folder is passed in by the build
// rather than taken from __FILE__, which a distribution's build maps to a
// relative path so that builds are reproducible.
std::filesystem::path source_path(std::string_view relative);

// The bytes of the file at |path|; empty when it cannot be read.
std::string read_file(const std::filesystem::path& path);

// Its lines, without their line breaks.
std::vector<std::string> file_lines(const std::filesystem::path& path);

// A path for a scratch file of this test, under the tests' temporary folder,
// named for the test and this process, so that runs side by side do not share
// it.
std::filesystem::path scratch_file(const std::string& name);

void write_file(const std::filesystem::path& path, const std::string& text);

struct ShellRun {
  std::string output;  // standard output
  int status;          // the exit status, or -1 if a signal ended it
};

// Runs |script| with sh.
ShellRun run_shell(const std::string& script);

// A command of a page's console blocks (```console): the line after "$ ",
// and the lines below it up to the next command or the end of the block.
struct ConsoleCommand {
  int line;
  std::string command;
  std::string shown;
  std::filesystem::path page = {};  // when read from a page
};
std::vector<ConsoleCommand> console_commands(const std::vector<std::string>& lines);
std::vector<ConsoleCommand> console_commands(const std::filesystem::path& page);
