// The text of data/minerals.csv, which the build compiles into the program
// so that it needs no file beside it.
#pragma once

extern const char kMineralTableCsv[];
// data/sources.csv: the sources the rows cite.
extern const char kMineralSourcesCsv[];
