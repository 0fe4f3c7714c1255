// `prismel scope --csv FILE`: one grain a row, or with --conoscopic one point
// of a figure a row, each read as the options read their values and written
// back as the row's own columns followed by its results.
#pragma once

#include <string>

#include "cli/csv_batch.h"
#include "commands/scope_view.h"

// The rows' columns are the options' names ("mineral", "stage", "theta-x" or
// "theta_x", "plate", ...; for points also "rho" and "azimuth"); what a row
// leaves empty, or has no column for, the options give.  Returns the exit
// status: a row that cannot be read has the problem in its error column and
// makes the status 2.
int run_scope_batch(const std::string& path, const CsvDialect& dialect, const ScopeGiven& given,
                    bool conoscopic, const FigureGiven& figure);
