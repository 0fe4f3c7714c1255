// The text of data/minerals.csv, which the build compiles into the program
// so that it needs no file beside it.
#pragma once

extern const char kMineralTableCsv[];
