#include "minerals/sources.h"

#include "csv/csv_rows.h"
#include "minerals/table_text.h"

const std::vector<Source>& builtin_sources() {
  // The tests check that the file reads whole and that every row's ids are
  // in it.
  static const std::vector<Source> sources = [] {
    std::vector<Source> read;
    CsvRows rows = split_csv(kMineralSourcesCsv);
    for (size_t r = 1; r < rows.rows.size(); ++r) {
      const std::vector<std::string>& fields = rows.rows[r].fields;
      if (fields.size() == 3)
        read.push_back({fields[0], fields[1], fields[2]});
    }
    return read;
  }();
  return sources;
}

const Source* find_source(std::string_view id) {
  id = id.substr(0, id.find(':'));
  for (const Source& source : builtin_sources()) {
    if (source.id == id)
      return &source;
  }
  return nullptr;
}

namespace {

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ')
    text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ')
    text.remove_suffix(1);
  return text;
}

}  // namespace

std::vector<Citation> citations_of(std::string_view field) {
  std::vector<Citation> citations;
  while (!field.empty()) {
    // A ';' inside the parentheses belongs to what is cited.
    size_t end = 0;
    int depth = 0;
    for (; end < field.size() && (field[end] != ';' || depth > 0); ++end)
      depth += field[end] == '(' ? 1 : field[end] == ')' ? -1 : 0;
    std::string_view entry = trimmed(field.substr(0, end));
    field.remove_prefix(end == field.size() ? end : end + 1);
    if (entry.empty())
      continue;
    Citation citation;
    size_t open = entry.find('(');
    std::string_view name = trimmed(entry.substr(0, open));
    if (open != std::string_view::npos && entry.back() == ')')
      citation.what = std::string(entry.substr(open + 1, entry.size() - open - 2));
    size_t colon = name.find(':');
    citation.id = std::string(name.substr(0, colon));
    if (colon != std::string_view::npos)
      citation.page = std::string(name.substr(colon + 1));
    citations.push_back(std::move(citation));
  }
  return citations;
}
