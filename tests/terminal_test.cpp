// What only a terminal shows: Prismel run on a real pseudo-terminal.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "tests/run_binary.h"
#include "tests/texts.h"
#include "tests/topic_c_texts.h"

namespace {

// Prismel on the slave side of a new pseudo-terminal; the test holds the master.
class Terminal {
 public:
  // |prepare| sets the terminal up, in the child, before Prismel starts.
  explicit Terminal(void (*prepare)(int slave) = nullptr) {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0)
      return;
    std::string slave_name = ptsname(master_);
    pid_ = fork();
    if (pid_ == 0) {
      setsid();
      int slave = open(slave_name.c_str(), O_RDWR);
      if (prepare != nullptr)
        prepare(slave);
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

const char kMenuCTitle[] = "Menu C:  Retardation/Birefringence Calculations";
const char kPrompt[] = "Enter Selection and press 'Return':  ";

TEST(Terminal, TypeAheadDoesNotEndThePause) {
  Terminal terminal;
  ASSERT_TRUE(terminal.started());
  ASSERT_TRUE(terminal.wait_for(kPrompt));
  // The rest of the line after the letter is discarded.
  terminal.type("cx\n");
  ASSERT_TRUE(terminal.wait_for(kMenuCTitle));
  terminal.type("1\n");
  ASSERT_TRUE(terminal.wait_for("(n.nnnn) -> "));
  terminal.type("0.01\n");
  ASSERT_TRUE(terminal.wait_for("(nnn.n) -> "));
  // 'xyz' is typed ahead, before the pause begins: it must not end the pause.
  terminal.type("30\nxyz\n");
  ASSERT_TRUE(terminal.wait_for("Press 'Return' to continue"));
  EXPECT_NE(terminal.screen().find("Retardation    = 300.0 nm."), std::string::npos);
  terminal.type("\n");
  ASSERT_TRUE(terminal.wait_for(kMenuCTitle, 2));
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

// Sets the terminal out of canonical mode with MIN = 0 and the given TIME, as
// `stty -icanon min 0 time N` does: a read that finds no key returns nothing.
// Echo and output processing are off too, so that the screen holds exactly
// what Prismel writes.
template <cc_t kTime>
void without_canonical_mode(int slave) {
  termios settings;
  tcgetattr(slave, &settings);
  settings.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
  settings.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  settings.c_cc[VMIN] = 0;
  settings.c_cc[VTIME] = kTime;
  tcsetattr(slave, TCSANOW, &settings);
}

// Canonical, but left non-blocking by an earlier program.
void non_blocking(int slave) {
  termios settings;
  tcgetattr(slave, &settings);
  settings.c_lflag &= ~static_cast<tcflag_t>(ECHO);
  settings.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  tcsetattr(slave, TCSANOW, &settings);
  fcntl(slave, F_SETFL, fcntl(slave, F_GETFL) | O_NONBLOCK);
}

// The plate of topic C, each line typed once its question is on the screen.
struct Step {
  const char* shown;
  int occurrence;
  const char* typed;
};
const Step kPlateSteps[] = {
    {kPrompt, 1, "C\n"},
    {kPrompt, 2, "1\n"},
    {"(n.nnnn) -> ", 1, "0.01\n"},
    {"(nnn.n) -> ", 1, "30\n"},
    {"Press 'Return' to continue\n\n", 1, "\n"},
    {kPrompt, 3, "Q\n"},
    {kPrompt, 4, "Q\n"},
};

// |think| is how long the user takes before typing each line.
void expect_plate_as_on_a_pipe(void (*prepare)(int slave),
                               std::chrono::milliseconds think = std::chrono::milliseconds(0)) {
  Terminal terminal(prepare);
  ASSERT_TRUE(terminal.started());
  for (const Step& step : kPlateSteps) {
    ASSERT_TRUE(terminal.wait_for(step.shown, step.occurrence)) << terminal.screen();
    std::this_thread::sleep_for(think);
    terminal.type(step.typed);
  }
  ASSERT_TRUE(terminal.wait_for(kQuit));
  EXPECT_EQ(terminal.exit_status(), 0);
  EXPECT_EQ(terminal.screen(), run_binary(kPlateSession).output);
}

TEST(Terminal, MinZeroWithoutTimeWaitsForKeys) {
  expect_plate_as_on_a_pipe(without_canonical_mode<0>);
}

TEST(Terminal, MinZeroWithTimeWaitsForKeysPastTheTime) {
  // TIME is in tenths of a second: the user is slower than it at every line.
  expect_plate_as_on_a_pipe(without_canonical_mode<1>, std::chrono::milliseconds(150));
}

TEST(Terminal, NonBlockingWaitsForKeys) {
  expect_plate_as_on_a_pipe(non_blocking);
}

}  // namespace
