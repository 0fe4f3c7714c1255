// The text of data/minerals.csv, which the build compiles into the program
// so that it needs no file beside it.
#pragma once

extern const char kMineralTableCsv[];
// data/sources.csv: the sources the rows cite.
extern const char kMineralSourcesCsv[];
// data/series.csv: the points of the series rows.
extern const char kMineralSeriesCsv[];
// data/names.csv: the other names of the rows.
extern const char kMineralNamesCsv[];
