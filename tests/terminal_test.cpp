// What only a terminal shows: Prismel run on a real pseudo-terminal.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>

#include "tests/run_binary.h"

namespace {

// Prismel on the slave side of a new pseudo-terminal; the test holds the master.
class Terminal {
 public:
  Terminal() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0)
      return;
    std::string slave_name = ptsname(master_);
    pid_ = fork();
    if (pid_ == 0) {
      setsid();
      int slave = open(slave_name.c_str(), O_RDWR);
      dup2(slave, STDIN_FILENO);
      dup2(slave, STDOUT_FILENO);
      dup2(slave, STDERR_FILENO);
      close(master_);
      execl(prismel_binary(), prismel_binary(), static_cast<char*>(nullptr));
      _exit(127);
    }
  }

  ~Terminal() {
    if (pid_ > 0 && !waited_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0)
      close(master_);
  }

  bool started() const { return pid_ > 0; }

  void type(const std::string& keys) {
    ASSERT_EQ(write(master_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
  }

  // Reads the screen until |text| has appeared |occurrence| times in all; a
  // generous watchdog turns a program that never shows it into a failure.
  bool wait_for(const std::string& text, int occurrence = 1) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (occurrences(text) < occurrence) {
      if (std::chrono::steady_clock::now() > deadline)
        return false;
      pollfd readable{master_, POLLIN, 0};
      if (poll(&readable, 1, 100) <= 0)
        continue;
      char buffer[4096];
      ssize_t n = read(master_, buffer, sizeof buffer);
      if (n <= 0)
        return false;
      screen_.append(buffer, static_cast<size_t>(n));
    }
    return true;
  }

  int exit_status() {
    int status = 0;
    waitpid(pid_, &status, 0);
    waited_ = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  const std::string& screen() const { return screen_; }

 private:
  int occurrences(const std::string& text) const {
    int count = 0;
    for (size_t at = screen_.find(text); at != std::string::npos; at = screen_.find(text, at + 1))
      ++count;
    return count;
  }

  int master_ = -1;
  pid_t pid_ = -1;
  bool waited_ = false;
  std::string screen_;
};

const char kMenuC[] = "Menu C:  Retardation/Birefringence Calculations";
const char kPrompt[] = "Enter Selection and press 'Return':  ";

TEST(Terminal, TypeAheadDoesNotEndThePause) {
  Terminal terminal;
  ASSERT_TRUE(terminal.started());
  ASSERT_TRUE(terminal.wait_for(kPrompt));
  // The rest of the line after the letter is discarded.
  terminal.type("cx\n");
  ASSERT_TRUE(terminal.wait_for(kMenuC));
  terminal.type("1\n");
  ASSERT_TRUE(terminal.wait_for("(n.nnnn) -> "));
  terminal.type("0.01\n");
  ASSERT_TRUE(terminal.wait_for("(nnn.n) -> "));
  // 'xyz' is typed ahead, before the pause begins: it must not end the pause.
  terminal.type("30\nxyz\n");
  ASSERT_TRUE(terminal.wait_for("Press 'Return' to continue"));
  EXPECT_NE(terminal.screen().find("Retardation    = 300.0 nm."), std::string::npos);
  terminal.type("\n");
  ASSERT_TRUE(terminal.wait_for(kMenuC, 2));
  // Each key waits for its screen: the screen's own discard would drop a
  // line typed ahead of it.
  terminal.type("Q\n");
  ASSERT_TRUE(terminal.wait_for("\nReturn to Main Menu."));
  terminal.type("Q\n");
  ASSERT_TRUE(terminal.wait_for("\nQuit Prismel"));
  EXPECT_EQ(terminal.exit_status(), 0);
  // Had 'x' ended the pause, the Return typed after it would have been taken
  // as a selection at Menu C.
  EXPECT_EQ(terminal.screen().find("Error -"), std::string::npos);
}

TEST(Terminal, EndOfInputAtTheMenuEndsTheProgram) {
  Terminal terminal;
  ASSERT_TRUE(terminal.started());
  ASSERT_TRUE(terminal.wait_for(kPrompt));
  terminal.type("\x04");  // Ctrl-D at the start of a line
  EXPECT_EQ(terminal.exit_status(), 0);
}

}  // namespace
