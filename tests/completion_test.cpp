// The completion scripts the program writes, run by each shell as it
// completes a line: the commands, a command's options, the words of a
// choice, the names of minerals and files; and the help of `help` and
// `completion` themselves.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/run_binary.h"
#include "tests/source_files.h"
#include "tests/test_tools.h"

namespace completion_test {
namespace {

// What bash offers for the words of |line| (the last one being completed),
// one a line, sorted; with bash-completion loaded first when |with_library|.
std::string completions(const std::string& line, bool with_library = false) {
  std::string script =
      (with_library ? std::string("source '") + PRISMEL_BASH_COMPLETION + "'\n" : std::string()) +
      "source <('" + prismel_binary() +
      "' completion bash)\n"
      "COMP_LINE=" +
      "'prismel " + line +
      "'\n"
      "COMP_POINT=${#COMP_LINE}\n"
      "COMP_WORDS=(prismel " +
      line +
      ")\n"
      "COMP_CWORD=$((${#COMP_WORDS[@]} - 1))\n"
      "_prismel\n"
      "printf '%s\\n' \"${COMPREPLY[@]}\" | sort\n";
  setenv("PRISMEL_COMPLETION_TEST", script.c_str(), 1);
  ShellRun run = run_shell("bash -c \"$PRISMEL_COMPLETION_TEST\"");
  unsetenv("PRISMEL_COMPLETION_TEST");
  return run.output;
}

TEST(Completion, OffersTheCommandsOptionsAndChoices) {
  std::string first = completions("''");
  for (const char* word : {"\nhelp\n", "\ncompletion\n", "\nretardation\n", "\ncolour\n"})
    EXPECT_NE(("\n" + first).find(word), std::string::npos) << word;
  EXPECT_EQ(completions("-"), "--help\n--version\n");
  EXPECT_EQ(completions("ret"), "retardation\n");
  EXPECT_EQ(completions("help sn"), "snell\n");
  EXPECT_EQ(completions("help hel"), "help\n");
  EXPECT_EQ(completions("col"), "color\ncolour\n");
  EXPECT_EQ(completions("retardation --bi"), "--birefringence\n--birefringence-at\n");
  EXPECT_EQ(completions("compensator --type B --material ''"), "calcite\nmag\nquartz\n");
  EXPECT_EQ(completions("compensator --type ''"), "berek\nehringhaus\n");
  EXPECT_EQ(completions("compensator --type E"), "ehringhaus\n");
  EXPECT_EQ(completions("chart --illuminant ''"), "a\nd65\n");
  EXPECT_EQ(completions("retardation --thickness ''"), "\n");
  // Every name of an option, a one-word choice, the names of minerals in
  // any case, and no placeholder ("NAME") for a value of the user's own.
  EXPECT_EQ(completions("indices --t"), "--two-vx\n");
  EXPECT_EQ(completions("chart --minerals ''"), "common\n");
  EXPECT_EQ(completions("mineral Qu"), "Quartz\n");
  EXPECT_EQ(completions("chart --mineral qu"), "Quartz\n");
  EXPECT_EQ(completions("colour --find N"), "\n");
  EXPECT_EQ(completions("identify --col"), "--color\n--color-ppl\n--colour\n--colour-ppl\n");
  EXPECT_EQ(completions("completion ''"), "bash\nfish\nzsh\n");
  // Options before the command are the command's.
  EXPECT_EQ(completions("--json ret"), "retardation\n");
  EXPECT_EQ(completions("--json retardation --thi"), "--thickness\n");
}

// A scratch folder with a file whose name has a blank and a folder.
class Files : public testing::Test {
 protected:
  void SetUp() override {
    folder_ =
        std::filesystem::temp_directory_path() / ("prismel-completion-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder_ / "mydir");
    std::ofstream(folder_ / "my file.csv") << "birefringence,thickness\n";
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(folder_);
  }
  void TearDown() override {
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(folder_);
  }
  std::filesystem::path folder_, previous_;
};

TEST_F(Files, AFileWithABlankIsOneWordThroughFiledir) {
  PRISMEL_SKIP_WITHOUT(kBashCompletion);
  EXPECT_EQ(completions("retardation --csv my", true), "my file.csv\nmydir\n");
  EXPECT_EQ(completions("identify --minerals my", true), "my file.csv\nmydir\n");
  EXPECT_EQ(completions("mineral Qu", true), "Quartz\n");
}

// Runs an interactive |shell| in a pseudo-terminal, types |typed| and
// returns what the terminal showed, once |until| appears or after a few
// seconds.
std::string in_terminal(const std::vector<std::string>& shell, const std::string& typed,
                        const std::string& until) {
  int terminal;
  pid_t pid = forkpty(&terminal, nullptr, nullptr, nullptr);
  if (pid == 0) {
    std::vector<char*> argv;
    for (const std::string& word : shell)
      argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    setenv("TERM", "dumb", 1);
    setenv("INPUTRC", "/dev/null", 1);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  std::string shown;
  EXPECT_EQ(write(terminal, typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (shown.find(until) == std::string::npos && std::chrono::steady_clock::now() < deadline) {
    pollfd ready{terminal, POLLIN, 0};
    if (poll(&ready, 1, 200) <= 0)
      continue;
    char buffer[4096];
    ssize_t got = read(terminal, buffer, sizeof buffer);
    if (got <= 0)
      break;
    shown.append(buffer, static_cast<size_t>(got));
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  close(terminal);
  return shown;
}

// What a user at the terminal sees: readline quotes the blank of the file
// it completes, and marks a folder with a slash.
TEST_F(Files, InteractiveBashCompletesAFileNameWithABlankAndMarksAFolder) {
  PRISMEL_SKIP_WITHOUT(kBashCompletion);
  std::string setup = std::string("PS1='$ '; source '") + PRISMEL_BASH_COMPLETION +
                      "'; source <('" + prismel_binary() + "' completion bash)\n";
  std::string shown = in_terminal({"bash", "--norc", "--noprofile", "-i"},
                                  setup + "prismel retardation --csv my\t\t", "mydir/");
  EXPECT_NE(shown.find("mydir/"), std::string::npos) << shown;
  shown = in_terminal({"bash", "--norc", "--noprofile", "-i"},
                      setup + "prismel retardation --csv my\\ \t", "my\\ file.csv");
  EXPECT_NE(shown.find("--csv my\\ file.csv"), std::string::npos) << shown;
}

TEST(Completion, ZshCompletesCommandsMineralsAndChoices) {
  PRISMEL_SKIP_WITHOUT(kZsh);
  std::string setup = std::string("PS1='> '; autoload -U compinit; compinit -u -D; source <('") +
                      prismel_binary() + "' completion zsh)\n";
  std::vector<std::string> zsh = {kZsh.path, "-f", "-i"};
  EXPECT_NE(in_terminal(zsh, setup + "prismel retard\t", "retardation ").find("retardation "),
            std::string::npos);
  EXPECT_NE(in_terminal(zsh, setup + "prismel mineral qu\t", "Quartz").find("Quartz"),
            std::string::npos);
  EXPECT_NE(
      in_terminal(zsh, setup + "prismel compensator --type Ehr\t", "ehringhaus").find("ehringhaus"),
      std::string::npos);
}

TEST(Completion, FishCompletesCommandsOptionsMineralsAndChoices) {
  PRISMEL_SKIP_WITHOUT(kFish);
  // The words offered, without their descriptions.
  auto fish = [](const std::string& line) {
    std::string script = "source (" + std::string(prismel_binary()) +
                         " completion fish | psub); complete -C '" + line + "'";
    setenv("PRISMEL_COMPLETION_TEST", script.c_str(), 1);
    ShellRun run = run_shell(kFish.command() + " --no-config -c \"$PRISMEL_COMPLETION_TEST\"");
    unsetenv("PRISMEL_COMPLETION_TEST");
    std::string words;
    for (size_t start = 0; start < run.output.size();) {
      size_t end = run.output.find('\n', start);
      words += run.output.substr(start, run.output.find('\t', start) < end
                                            ? run.output.find('\t', start) - start
                                            : end - start) +
               "\n";
      start = end + 1;
    }
    return words;
  };
  EXPECT_EQ(fish("prismel retar"), "retardation\n");
  EXPECT_EQ(fish("prismel mineral Quar"), "Quartz\n");
  EXPECT_EQ(fish("prismel chart --minerals "), "common\n");
  EXPECT_EQ(fish("prismel compensator --type "), "berek\nehringhaus\n");
  EXPECT_EQ(fish("prismel indices --two"), "--two-vx\n");
}

TEST(Completion, HelpKnowsHelpAndCompletion) {
  for (std::vector<std::string> arguments : {std::vector<std::string>{"help", "help"},
                                             {"help", "completion"},
                                             {"completion", "--help"},
                                             {"help", "--help"}}) {
    BinaryRun run = run_command(arguments);
    EXPECT_EQ(run.exit_status, 0) << arguments[0] << " " << arguments[1] << run.error_output;
    std::string name = arguments[1] == "--help" ? arguments[0] : arguments[1];
    EXPECT_NE(run.output.find("Usage: prismel " + name + " "), std::string::npos) << run.output;
  }
  std::string help = run_command({"--help"}).output;
  EXPECT_NE(help.find("\n  help "), std::string::npos);
  EXPECT_NE(help.find("\n  completion "), std::string::npos);
  BinaryRun shell = run_command({"completion", "BASH"});
  EXPECT_EQ(shell.exit_status, 0);
  EXPECT_EQ(shell.output, run_command({"completion", "bash"}).output);
  BinaryRun wrong = run_command({"completion", "tcsh"});
  EXPECT_EQ(wrong.exit_status, 2);
  EXPECT_NE(wrong.error_output.find("'tcsh' is not one of bash, zsh or fish"), std::string::npos);
}

}  // namespace
}  // namespace completion_test
