// The steps that every topic screen and every calculation share, written once
// so that each screen reads like its own description: its texts, its fields,
// its rules.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string_view>

#include "shell/console.h"

inline constexpr std::string_view kSelectionPrompt = "\tEnter Selection and press 'Return':  ";
inline constexpr std::string_view kReturnToMainMenuOption = "\t(Q) Return to Main Menu.\n\n";
inline constexpr std::string_view kReturnToMainMenu = "\n\nReturn to Main Menu.\n\n\n";

// Prints each text in turn.
void print_texts(std::initializer_list<std::string_view> texts);

// Draws a screen: a run of |line_breaks| line breaks that scrolls the previous
// output away, the screen's own texts (header, question, options), the line
// that offers Q, and the selection prompt.
void show_screen(int line_breaks, std::initializer_list<std::string_view> texts,
                 std::string_view quit_option = kReturnToMainMenuOption);

// Reads a one-character selection, discarding what is pending before and after.
char read_selection();

// Prompts for one number until the number entry check accepts what is typed.
double ask_number(std::string_view prompt, EntryBuffer& scan);

// The selection was no option: Q prints |message|, the way back, and any other
// character is reported as error 1.  Either way the screen computes nothing
// on this pass.
void leave_or_reject(char choice, std::string_view message = kReturnToMainMenu);

// Q or q ends a screen's loop.
bool is_quit(char choice);

// What a screen's selection '1', '2', ... names in |options|, in that order;
// a value-initialized Option (null) for any other character.
template <typename Option, size_t N>
Option selected(char choice, const Option (&options)[N]) {
  size_t i = static_cast<size_t>(static_cast<unsigned char>(choice) - '1');
  return choice >= '1' && i < N ? options[i] : Option{};
}
