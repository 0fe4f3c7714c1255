// Runs Prismel's dialogue in-process on bytes in memory.
#pragma once

#include <string>
#include <string_view>

#include "shell/console.h"
#include "shell/result_lines.h"

struct Conversation {
  std::string output;
  int status;
};

// The whole program, from the main menu, with |input| as its standard input.
Conversation converse(std::string_view input);

// One piece of the dialogue (a screen, a calculation, a check) with |input|
// as its standard input; returns what it printed.  The end of input ends the
// piece as it ends the dialogue.
template <typename Piece>
std::string run_piece(std::string_view input, Piece&& piece) {
  std::string output;
  attach_memory_streams(input, &output);
  try {
    piece();
  } catch (const EndOfInput&) {
  }
  flush_output();
  return output;
}

// What the dialogue prints as a calculation ends with |outcome|: its result
// lines and the closing wait, or its error reports; |typed| answers the waits.
template <typename Values>
std::string shown(const Outcome<Values>& outcome, ResultLines<Values> lines,
                  std::string_view typed = "\n") {
  return run_piece(typed, [&] { show_outcome(outcome, lines); });
}
