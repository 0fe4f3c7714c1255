// The sources that the table's rows cite: data/sources.csv, compiled in.  A
// row's source field names them by id, each with what it was cited for:
// "dhz-2013; hom:muscovite (indices, two_v)", where "hom:muscovite" is the
// page of one mineral in the source "hom".
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct Source {
  std::string id;  // "dhz-2013"
  std::string citation;
  std::string licence;
};

// The built-in sources, in the order of their file.
const std::vector<Source>& builtin_sources();

// The source of |id| ("hom" also for "hom:muscovite"), if there is one.
const Source* find_source(std::string_view id);

// One citation of a row's source field.
struct Citation {
  std::string id;    // "hom"
  std::string page;  // "muscovite", or empty
  std::string what;  // "indices, two_v", or empty: what it was cited for
};

// The citations of a source field, in order: "a; b:c (d)".
std::vector<Citation> citations_of(std::string_view field);
