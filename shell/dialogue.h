// The main loop.  It knows the screens only as the topics of the main menu,
// which screens/ defines, so that all of shell/ lies below the screens.
#pragma once

#include <span>

// A topic of the main menu: the letter that selects it (upper case; its lower
// case selects it too) and its screen.
struct Topic {
  char letter;
  void (*screen)();
};

// The main menu's topics: defined in screens/topics.cpp.
std::span<const Topic> dialogue_topics();

// Runs the whole dialogue on the attached console, from the main menu until Q
// or the end of input.  Returns the exit status: 0, or 1 when standard output
// could not be written.
int run_dialogue();
