// The main loop.  It knows the screens only as the topics of the main menu it
// is handed (by main, which knows every room), so that all of shell/ lies
// below the screens.
#pragma once

#include <span>

// A topic of the main menu: the letter that selects it (upper case; its lower
// case selects it too) and its screen.
struct Topic {
  char letter;
  void (*screen)();
};

// Runs the whole dialogue on the attached console, from the main menu until Q
// or the end of input, with |topics| as the main menu's.  Returns the exit status: 0, or 1 when
// standard output could not be written.
int run_dialogue(std::span<const Topic> topics);
