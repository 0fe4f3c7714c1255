#include "shell/dialogue.h"

#include <cstring>
#include <string>

#include "shell/console.h"
#include "shell/main_me.h"
#include "shell/protocol.h"
#include "shell/report_e.h"

namespace {

// Not std::toupper: a byte above 127 is a negative char, and the locale must
// not make a letter of it.
char upper_case(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

const Topic* topic_for(std::span<const Topic> topics, char choice) {
  for (const Topic& topic : topics) {
    if (topic.letter == upper_case(choice))
      return &topic;
  }
  return nullptr;
}

void main_loop(std::span<const Topic> topics) {
  char choice;
  do {
    choice = Main_Menu();
    if (const Topic* topic = topic_for(topics, choice))
      topic->screen();
    else if (is_quit(choice))
      print("\nQuit Prismel\n");
    else
      Report_Error(1);
  } while (!is_quit(choice));
}

// Why the dialogue stopped early, on standard error, in one line: its
// standard output stays as it was up to the failure.
int stopped_by(const char* what, int error) {
  print_error(std::string("prismel: ") + what + ": " + std::strerror(error) + "\n");
  return 1;
}

}  // namespace

int run_dialogue(std::span<const Topic> topics) {
  try {
    try {
      main_loop(topics);
    } catch (const EndOfInput&) {
      // The input ran out at some read: end the last line and stop there.
      print("\n");
    }
    flush_output();
  } catch (const OutputFailed& failed) {
    return stopped_by("writing standard output", failed.error);
  }
  // A read that failed ends the dialogue as the end of the input does, but
  // is no success.
  if (int error = input_error())
    return stopped_by("reading standard input", error);
  return 0;
}
