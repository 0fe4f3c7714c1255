// Text that echoes what a user gave, made safe to show: no value given to
// the program, and no name in a laboratory's table, can move the cursor,
// set a terminal's title or change its colours.
#pragma once

#include <string>
#include <string_view>

// |text| as one line that is safe to show at a terminal: line breaks, other
// control bytes and bytes that are not UTF-8 are written as escapes ("\r",
// "\x1b"), so that no value given to the program can move the cursor or
// change the terminal.
std::string printable(std::string_view text);

// True when |text| holds a control that may drive a terminal (ESC, NUL, BEL
// ...): any byte below a blank but the tab and the line breaks, which a CSV
// field may hold in quotes, DEL, and the C1 controls in UTF-8.
bool has_control_bytes(std::string_view text);

// A data cell that echoes input, as a CSV batch writes it: those control
// bytes written as escapes ("\x1b"), every other byte as it was, so that a
// label in another encoding stays as the spreadsheet wrote it.
std::string without_control_bytes(std::string_view text);
