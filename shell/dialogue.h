// The main loop: the one file of shell/ that knows the screens.  Everything
// else in shell/ lies below them.
#pragma once

// Runs the whole dialogue on the attached console, from the main menu until Q
// or the end of input.  Returns the exit status: 0, or 1 when standard output
// could not be written.
int run_dialogue();
