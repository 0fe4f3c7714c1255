#pragma once

// Runs the whole dialogue on the attached console, from the main menu until Q
// or the end of input.  Returns the exit status: 0, or 1 when standard output
// could not be written.
int run_dialogue();
