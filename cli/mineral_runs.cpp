#include "cli/mineral_runs.h"

#include <cstdio>
#include <optional>
#include <span>
#include <string_view>

#include "cli/csv_batch.h"
#include "cli/usage.h"
#include "commands/calculation.h"
#include "commands/json_output.h"
#include "commands/number.h"
#include "csv/csv_rows.h"
#include "minerals/self_check.h"
#include "minerals/sources.h"
#include "minerals/table.h"
#include "shell/console.h"

namespace {

// A CSV column's observation: "2v-tolerance", "2V Tolerance" and
// "two_v_tolerance" are the same.
std::string observation_key(std::string_view column) {
  std::string key = column_key(column);
  if (key.rfind("2v", 0) == 0)
    key = "two_v" + key.substr(2);
  return key;
}

// One grain of a batch: its row's own fields, then its first candidates and
// their scores, then the problem with the row, if any.
std::vector<std::string> batch_line(const CsvRow& row, const std::vector<std::string>& keys,
                                    std::map<std::string, std::string> texts,
                                    const std::vector<Mineral>& minerals, size_t top,
                                    const CsvDialect& dialect, bool& unusable) {
  std::vector<std::string> out = row.fields;
  out.resize(keys.size());
  std::string room;
  for (size_t c = 0; c < row.fields.size() && c < keys.size(); ++c) {
    if (keys[c].empty() || row.fields[c].empty())
      continue;
    texts[keys[c]] = observation_is_number(keys[c])
                         ? std::string(dialect.number_read(row.fields[c], room))
                         : row.fields[c];
  }
  Observations seen;
  std::optional<std::string> problem;
  if (row.fields.size() != keys.size())
    problem = "the row has " + std::to_string(row.fields.size()) + " fields, the header " +
              std::to_string(keys.size());
  if (!problem)
    problem = read_observations(texts, seen);
  std::vector<Candidate> candidates;
  if (!problem)
    candidates = identify(minerals, seen);
  for (size_t i = 0; i < top; ++i) {
    bool shown = i < candidates.size();
    out.push_back(shown ? candidates[i].name : "");
    std::string score = shown ? score_text(candidates[i].score) : "";
    dialect.number_written(score.data(), score.data() + score.size());
    out.push_back(score);
    std::string fits;
    for (size_t f = 0; shown && f < candidates[i].fits.size(); ++f)
      fits += (f == 0 ? "" : "; ") + fit_text(candidates[i].fits[f]);
    dialect.number_written(fits.data(), fits.data() + fits.size());
    out.push_back(fits);
  }
  out.push_back(problem ? "line " + std::to_string(row.line) + ": " + *problem : "");
  unusable = problem.has_value();
  return out;
}

// The header's columns as observation keys; a column that names no
// observation, such as a grain's label, has none and is carried through
// unread.
std::vector<std::string> header_keys(const CsvRow& header) {
  std::vector<std::string> keys;
  for (const std::string& field : header.fields) {
    std::string key = observation_key(field);
    keys.push_back(observation_option(key) ? key : "");
  }
  return keys;
}

// One grain per row, read, identified and written one at a time, so that a
// batch of any length runs in flat memory: the row's own columns, then the
// first candidates and their scores, then an error column for a row that
// cannot be read.
int run_identify_batch(const IdentifyArguments& arguments, const std::vector<Mineral>& minerals,
                       size_t top, const CsvDialect& dialect) {
  const std::string& file = arguments.csv;
  std::vector<std::string> keys;
  std::optional<std::string> problem;
  size_t unusable = 0;
  bool header_read = false;
  CsvStream stream(
      [&](CsvRow&& row) {
        if (header_read) {
          bool bad = false;
          print(csv_line(batch_line(row, keys, arguments.texts, minerals, top, dialect, bad),
                         dialect.delimiter));
          unusable += bad ? 1 : 0;
          return true;
        }
        header_read = true;
        keys = header_keys(row);
        std::vector<std::string> out = row.fields;
        for (size_t i = 1; i <= top; ++i) {
          out.push_back("candidate_" + std::to_string(i));
          out.push_back("score_" + std::to_string(i));
          out.push_back("fits_" + std::to_string(i));
        }
        out.push_back("error");
        print(csv_line(out, dialect.delimiter));
        return true;
      },
      dialect.delimiter);
  std::optional<std::string> unread =
      read_blocks(file, [&](std::string_view block) { return stream.feed(block); });
  stream.finish();
  if (!problem)
    problem = unread;
  if (!problem && stream.problem())
    problem =
        file + ":" + std::to_string(stream.problem_line()) + ": not CSV: " + *stream.problem();
  if (!problem && !header_read)
    problem = file + ": no header row";
  if (problem)
    return usage_error("identify", *problem);
  return unusable > 0 ? kUsage : kDone;
}

// The table of |path| for |command|, its warnings written to standard error.
std::optional<std::string> load_table(std::string_view command, const std::string& path,
                                      bool strict, std::vector<Mineral>& owned,
                                      const std::vector<Mineral>*& minerals) {
  std::vector<std::string> warnings;
  std::optional<std::string> problem =
      choose_mineral_table(path, strict, owned, minerals, warnings);
  for (const std::string& warning : warnings)
    report_problem(command, warning, kDone);
  return problem;
}

}  // namespace

int run_identify_given(const IdentifyArguments& arguments,
                       const std::map<std::string, std::string>& texts, bool csv) {
  std::vector<Mineral> owned;
  const std::vector<Mineral>* minerals;
  if (auto problem = load_table("identify", arguments.minerals, arguments.strict, owned, minerals))
    return usage_error("identify", *problem);
  size_t top = 0;
  if (auto problem = read_top(arguments.top, top))
    return usage_error("identify", *problem);
  CsvDialect dialect;
  if (auto problem = read_dialect(arguments.dialect, csv, dialect))
    return usage_error("identify", *problem);
  if (csv) {
    if (arguments.json)
      return usage_error("identify", "--json and --csv do not go together");
    IdentifyArguments batch = arguments;
    batch.texts = texts;
    return run_identify_batch(batch, *minerals, top, dialect);
  }
  Observations seen;
  if (auto problem = read_observations(texts, seen))
    return usage_error("identify", *problem);
  std::vector<Candidate> candidates = identify(*minerals, seen);
  if (arguments.json)
    print(json_line(identify_json(texts, candidates, top)));
  else
    print(candidates_text(texts, candidates, top));
  return kDone;
}

namespace {

std::string mineral_text(const Mineral& mineral) {
  std::vector<std::string> fields = mineral_fields(mineral);
  std::span<const std::string_view> columns = table_columns();
  std::string text;
  for (size_t c = 0; c < columns.size(); ++c) {
    if (fields[c].empty())
      continue;
    std::string column(columns[c]);
    column.resize(15, ' ');
    text += column + fields[c] + "\n";
  }
  for (const Citation& citation : citations_of(mineral.source)) {
    if (const Source* source = find_source(citation.id))
      text += "cited          " + citation.id + (citation.page.empty() ? "" : ":" + citation.page) +
              ": " + source->citation + "\n";
  }
  RowCheck check = check_row(mineral);
  if (check.middle_two_vz) {
    double two_vz = *check.middle_two_vz;
    char line[96];
    std::snprintf(line, sizeof line, "%.0f (%s), from the middle indices\n",
                  two_vz <= 90 ? two_vz : 180 - two_vz, two_vz <= 90 ? "+" : "-");
    text += std::string("two_v_computed ") + line;
  }
  return text;
}

}  // namespace

int run_mineral(const MineralArguments& arguments) {
  std::vector<Mineral> owned;
  const std::vector<Mineral>* minerals;
  if (auto problem = load_table("mineral", arguments.minerals, arguments.strict, owned, minerals))
    return usage_error("mineral", *problem);
  std::optional<double> composition;
  if (!arguments.composition.empty()) {
    composition = parse_number(arguments.composition);
    if (!composition)
      return usage_error("mineral", "--composition: '" + arguments.composition +
                                        "' is not a number (mol % of the series' end member)");
  }
  Mineral mineral;
  std::string meaning;
  if (auto problem = named_mineral(*minerals, arguments.name, composition, mineral, meaning))
    return usage_error("mineral", *problem);
  if (arguments.json) {
    nlohmann::ordered_json inputs = {{"name", arguments.name}};
    if (composition)
      inputs["composition"] = *composition;
    nlohmann::ordered_json results = mineral_json(mineral);
    results["means"] = meaning;
    print(json_line({{"command", "mineral"}, {"inputs", inputs}, {"results", results}}));
  } else {
    print((meaning.empty() ? "" : "means          " + meaning + "\n") + mineral_text(mineral));
  }
  return kDone;
}

namespace {

std::string padded(std::string text, size_t width) {
  if (text.size() < width)
    text.resize(width, ' ');
  return text;
}

std::string listing_line(const Mineral& mineral) {
  std::string optic =
      std::string(optic_word(mineral.optic)) + " " + std::string(sign_word(mineral.sign));
  std::string line = padded(mineral.name, 17) + padded(optic, 14) + "n " +
                     padded(range_text(index_span(mineral), 3), 13);
  if (mineral.optic != OpticClass::Isotropic)
    line += "birefringence " + padded(range_field(mineral.birefringence, 3), 13) + "2V " +
            range_field(*mineral.two_v, 0);
  while (!line.empty() && line.back() == ' ')
    line.pop_back();
  return line + "\n";
}

// Whether the mineral may show |sign|; every mineral when none is asked for.
bool may_have_sign(const Mineral& mineral, const std::optional<OpticSign>& sign) {
  return !sign || mineral.sign == *sign || mineral.sign == OpticSign::Either;
}

}  // namespace

int run_minerals_given(const MineralsArguments& arguments, bool optic_given, bool sign_given) {
  std::vector<Mineral> owned;
  const std::vector<Mineral>* minerals;
  if (auto problem = load_table("minerals", arguments.minerals, arguments.strict, owned, minerals))
    return usage_error("minerals", *problem);
  std::optional<OpticClass> optic = optic_of_word(arguments.optic);
  std::optional<OpticSign> sign = sign_of_word(arguments.sign);
  if (optic_given && !optic)
    return usage_error(
        "minerals", "--optic: '" + arguments.optic + "' is not one of isotropic|uniaxial|biaxial");
  if (sign_given && !sign)
    return usage_error("minerals",
                       "--sign: '" + arguments.sign + "' is not one of positive|negative");
  if (arguments.csv) {
    std::span<const std::string_view> columns = table_columns();
    print(csv_line(std::vector<std::string>(columns.begin(), columns.end())));
  }
  for (const Mineral& mineral : *minerals) {
    if ((optic && mineral.optic != *optic) || !may_have_sign(mineral, sign))
      continue;
    print(arguments.csv ? csv_line(mineral_fields(mineral)) : listing_line(mineral));
  }
  return kDone;
}
