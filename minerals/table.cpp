#include "minerals/table.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_set>

#include "csv/csv_rows.h"
#include "minerals/series.h"
#include "minerals/table_text.h"
#include "optics/decimal.h"
#include "optics/edit_distance.h"
#include "optics/letter_case.h"

namespace {

constexpr std::array<std::string_view, 27> kColumns = {"name",
                                                       "group",
                                                       "system",
                                                       "optic",
                                                       "sign",
                                                       "n",
                                                       "n_omega",
                                                       "n_epsilon",
                                                       "n_alpha",
                                                       "n_beta",
                                                       "n_gamma",
                                                       "birefringence",
                                                       "two_v",
                                                       "colour",
                                                       "pleochroism",
                                                       "elongation",
                                                       "extinction",
                                                       "check_note",
                                                       "source",
                                                       "commonness",
                                                       "composition",
                                                       "cleavage",
                                                       "cleavage_angle",
                                                       "twinning",
                                                       "extinction_angle",
                                                       "anomalous",
                                                       "birefringence_dispersion"};
// The columns from here on came after the first tables were written: a table
// without them is read as if they were empty.
constexpr size_t kFirstOptionalColumn = 19;
constexpr size_t kAbsent = static_cast<size_t>(-1);

enum Column : size_t {
  kName,
  kGroup,
  kSystem,
  kOptic,
  kSign,
  kN,
  kOmega,
  kEpsilon,
  kAlpha,
  kBeta,
  kGamma,
  kBirefringence,
  kTwoV,
  kColour,
  kPleochroism,
  kElongation,
  kExtinction,
  kCheckNote,
  kSource,
  kCommonness,
  kComposition,
  kCleavage,
  kCleavageAngle,
  kTwinning,
  kExtinctionAngle,
  kAnomalous,
  kBirefringenceDispersion
};

std::string lower(std::string_view text) {
  return lower_case(text);
}

// A number as a table writes it, digits and a point ("1.544"), read by the
// program's one decimal reader.
std::optional<double> number(std::string_view text) {
  double value;
  if (text.empty() || text.find_first_not_of("0123456789.") != std::string_view::npos ||
      !read_decimal(text.data(), text.data() + text.size(), value) || !std::isfinite(value))
    return std::nullopt;
  return value;
}

// "1.544" or "1.544-1.553"; the ends in order.
std::optional<Range> range(std::string_view text) {
  size_t dash = text.find('-', 1);
  std::optional<double> low = number(text.substr(0, dash));
  std::optional<double> high = dash == std::string_view::npos ? low : number(text.substr(dash + 1));
  if (!low || !high || *low > *high)
    return std::nullopt;
  return Range{*low, *high};
}

bool words_among(std::string_view words, std::initializer_list<std::string_view> allowed) {
  while (!words.empty()) {
    size_t slash = words.find('/');
    std::string_view word = words.substr(0, slash);
    if (std::find(allowed.begin(), allowed.end(), word) == allowed.end())
      return false;
    if (slash == std::string_view::npos)
      break;
    words.remove_prefix(slash + 1);
  }
  return true;
}

// Reads one row into a mineral, or says which field is wrong.
class RowReader {
 public:
  RowReader(const CsvRow& row, const std::array<size_t, kColumns.size()>& position)
      : row_(row), position_(position) {}

  std::optional<TableProblem> read(Mineral& mineral) {
    mineral.name = text(kName);
    mineral.group = text(kGroup);
    mineral.system = text(kSystem);
    if (mineral.name.empty())
      return fault(kName, "a mineral needs a name");
    if (!read_optic(mineral) || !read_sign(mineral) || !read_indices(mineral) ||
        !read_angles(mineral) || !read_words(mineral))
      return problem_;
    mineral.colour = text(kColour);
    mineral.check_note = text(kCheckNote);
    mineral.source = text(kSource);
    if (mineral.source.empty())
      return fault(kSource, "say where the row's values come from");
    if (!read_commonness(mineral))
      return problem_;
    mineral.composition = text(kComposition);
    if (!read_section(mineral))
      return problem_;
    return std::nullopt;
  }

 private:
  std::string_view text(Column column) const {
    return position_[column] == kAbsent ? std::string_view() : row_.fields[position_[column]];
  }

  TableProblem fault(Column column, std::string message) {
    problem_ = TableProblem{row_.line, position_[column] + 1,
                            std::string(kColumns[column]) + ": " + message};
    return *problem_;
  }
  bool fail(Column column, std::string message) {
    fault(column, std::move(message));
    return false;
  }

  bool read_optic(Mineral& mineral) {
    std::string_view word = text(kOptic);
    if (word == "isotropic")
      mineral.optic = OpticClass::Isotropic;
    else if (word == "uniaxial")
      mineral.optic = OpticClass::Uniaxial;
    else if (word == "biaxial")
      mineral.optic = OpticClass::Biaxial;
    else
      return fail(kOptic, "'" + std::string(word) + "' is not isotropic, uniaxial or biaxial");
    return true;
  }

  bool read_sign(Mineral& mineral) {
    std::string_view word = text(kSign);
    bool isotropic = mineral.optic == OpticClass::Isotropic;
    if (isotropic && word.empty())
      mineral.sign = OpticSign::None;
    else if (!isotropic && word == "+")
      mineral.sign = OpticSign::Positive;
    else if (!isotropic && word == "-")
      mineral.sign = OpticSign::Negative;
    else if (!isotropic && word == "+/-")
      mineral.sign = OpticSign::Either;
    else if (isotropic)
      return fail(kSign, "an isotropic mineral has no sign");
    else
      return fail(kSign, "'" + std::string(word) + "' is not +, - or +/-");
    return true;
  }

  // An index column the mineral's class needs, or one it must leave empty.
  bool read_index(Column column, bool needed, std::optional<Range>& index) {
    std::string_view field = text(column);
    if (!needed) {
      if (!field.empty())
        return fail(column, "not an index of a mineral of this optic class");
      return true;
    }
    index = range(field);
    if (!index || index->low < 1 || index->high > 4)
      return fail(column, "'" + std::string(field) +
                              "' is not an index or a range of indices (1.544 or 1.544-1.553)");
    return true;
  }

  bool read_indices(Mineral& mineral) {
    bool isotropic = mineral.optic == OpticClass::Isotropic;
    bool uniaxial = mineral.optic == OpticClass::Uniaxial;
    bool biaxial = mineral.optic == OpticClass::Biaxial;
    if (!read_index(kN, isotropic, mineral.n) || !read_index(kOmega, uniaxial, mineral.n_omega) ||
        !read_index(kEpsilon, uniaxial, mineral.n_epsilon) ||
        !read_index(kAlpha, biaxial, mineral.n_alpha) ||
        !read_index(kBeta, biaxial, mineral.n_beta) ||
        !read_index(kGamma, biaxial, mineral.n_gamma))
      return false;
    if (biaxial && !(mineral.n_alpha->middle() <= mineral.n_beta->middle() &&
                     mineral.n_beta->middle() <= mineral.n_gamma->middle() &&
                     mineral.n_alpha->middle() < mineral.n_gamma->middle()))
      return fail(kBeta, "the indices must run alpha <= beta <= gamma, alpha below gamma");
    return true;
  }

  bool read_angles(Mineral& mineral) {
    bool isotropic = mineral.optic == OpticClass::Isotropic;
    std::string_view birefringence = text(kBirefringence);
    std::string_view two_v = text(kTwoV);
    if (isotropic) {
      if (!birefringence.empty())
        return fail(kBirefringence, "an isotropic mineral has no birefringence");
      if (!two_v.empty())
        return fail(kTwoV, "an isotropic mineral has no 2V");
      mineral.birefringence = {0, 0};
      return true;
    }
    std::optional<Range> b = range(birefringence);
    if (!b || b->low < 0 || b->high >= 1)
      return fail(kBirefringence, "'" + std::string(birefringence) +
                                      "' is not a birefringence or a range (0.009 or 0.036-0.049)");
    mineral.birefringence = *b;
    mineral.two_v = range(two_v);
    if (!mineral.two_v || mineral.two_v->low < 0 || mineral.two_v->high > 90)
      return fail(kTwoV, "'" + std::string(two_v) +
                             "' is not a 2V about the acute bisectrix (0 to 90 degrees, 30-47)");
    return true;
  }

  // An angle column's range, empty when the sources do not say.
  bool read_angle(Column column, double most, std::optional<Range>& angle) {
    std::string_view field = text(column);
    if (field.empty())
      return true;
    angle = range(field);
    if (!angle || angle->high > most)
      return fail(column, "'" + std::string(field) +
                              "' is not an angle or a range of angles (0 to " +
                              std::to_string(static_cast<int>(most)) + " degrees)");
    return true;
  }

  bool read_section(Mineral& mineral) {
    mineral.cleavage = text(kCleavage);
    mineral.twinning = text(kTwinning);
    mineral.anomalous = text(kAnomalous);
    if (!words_among(mineral.cleavage, {"0", "1", "2", "3"}))
      return fail(kCleavage, "'" + mineral.cleavage + "' is not made of 0, 1, 2 and 3 ('0/1')");
    if (!words_among(mineral.twinning, {"none", "simple", "polysynthetic", "cross-hatched"}))
      return fail(kTwinning, "'" + mineral.twinning +
                                 "' is not made of none, simple, polysynthetic and cross-hatched");
    if (!words_among(mineral.anomalous, {"yes", "sometimes"}) ||
        mineral.anomalous.find('/') != std::string::npos)
      return fail(kAnomalous, "'" + mineral.anomalous + "' is not yes, sometimes or empty");
    mineral.birefringence_dispersion = text(kBirefringenceDispersion);
    std::string_view dispersion = mineral.birefringence_dispersion;
    bool points = dispersion.find(':') != std::string_view::npos &&
                  dispersion.find_first_not_of("0123456789.:,-") == std::string_view::npos;
    if (!dispersion.empty() && !points && dispersion != "blue-higher" &&
        dispersion != "red-higher" && dispersion != "sign-change")
      return fail(kBirefringenceDispersion,
                  "'" + mineral.birefringence_dispersion +
                      "' is not L1:B1,L2:B2,... nor blue-higher, red-higher or sign-change");
    return read_angle(kCleavageAngle, 90, mineral.cleavage_angle) &&
           read_angle(kExtinctionAngle, 90, mineral.extinction_angle);
  }

  bool read_commonness(Mineral& mineral) {
    std::string_view field = text(kCommonness);
    if (field.empty())
      return true;
    if (field.size() != 1 || field[0] < '1' || field[0] > '0' + kMostCommon)
      return fail(kCommonness, "'" + std::string(field) + "' is not a commonness from 1 to " +
                                   std::to_string(kMostCommon));
    mineral.commonness = field[0] - '0';
    return true;
  }

  bool read_words(Mineral& mineral) {
    mineral.pleochroism = text(kPleochroism);
    mineral.elongation = text(kElongation);
    mineral.extinction = text(kExtinction);
    if (mineral.pleochroism.empty())
      return fail(kPleochroism, "say 'none', 'weak: ...' or describe the pleochroism");
    if (!words_among(mineral.elongation, {"fast", "slow"}))
      return fail(kElongation, "'" + mineral.elongation + "' is not fast, slow or fast/slow");
    if (!words_among(mineral.extinction, {"parallel", "inclined", "symmetrical"}))
      return fail(kExtinction,
                  "'" + mineral.extinction + "' is not made of parallel, inclined and symmetrical");
    return true;
  }

  const CsvRow& row_;
  const std::array<size_t, kColumns.size()>& position_;
  std::optional<TableProblem> problem_;
};

// Where each column is in the header, or the problem with the header.
std::optional<TableProblem> read_header(const CsvRow& header,
                                        std::array<size_t, kColumns.size()>& position) {
  for (size_t f = 0; f < header.fields.size(); ++f) {
    if (std::find(kColumns.begin(), kColumns.end(), header.fields[f]) == kColumns.end())
      return TableProblem{header.line, f + 1,
                          "'" + header.fields[f] + "' is not a column of the table"};
    if (std::find(header.fields.begin(), header.fields.begin() + static_cast<long>(f),
                  header.fields[f]) != header.fields.begin() + static_cast<long>(f))
      return TableProblem{header.line, f + 1,
                          "'" + header.fields[f] + "' is a column of the header twice"};
  }
  for (size_t c = 0; c < kColumns.size(); ++c) {
    auto found = std::find(header.fields.begin(), header.fields.end(), kColumns[c]);
    if (found == header.fields.end() && c < kFirstOptionalColumn)
      return TableProblem{header.line, 0,
                          "the header has no column '" + std::string(kColumns[c]) + "'"};
    position[c] =
        found == header.fields.end() ? kAbsent : static_cast<size_t>(found - header.fields.begin());
  }
  return std::nullopt;
}

LoadedTable failed(TableProblem problem) {
  return {{}, {}, std::move(problem)};
}

}  // namespace

std::span<const std::string_view> table_columns() {
  return kColumns;
}

std::string problem_text(std::string_view file, const TableProblem& problem) {
  std::string text = std::string(file) + ":" + std::to_string(problem.line) + ":";
  if (problem.column > 0)
    text += std::to_string(problem.column) + ":";
  return text + " " + problem.message;
}

struct TableReader::State {
  // Made at the first bytes fed: a whole text is split by split_csv(), which
  // the page, with no CSV reader of its own, also has for the built-in table.
  std::unique_ptr<CsvStream> stream;
  LoadedTable table;
  std::optional<CsvRow> header;
  std::array<size_t, kColumns.size()> position{};
  // Lower-case names already read: a name is looked up once, so a table of
  // any length loads in time proportional to its rows.
  std::unordered_set<std::string> names;
  // Asked every few hundred lines whether to read on (a user's Ctrl-C).
  std::function<bool()> keep_going;

  bool fail(TableProblem problem) {
    table.minerals.clear();
    table.lines.clear();
    table.problem = std::move(problem);
    return false;
  }

  bool take(CsvRow&& row) {
    if (keep_going && row.line % 256 == 0 && !keep_going())
      return fail({row.line, 0, "the reading was stopped"});
    if (!header) {
      if (std::optional<TableProblem> problem = read_header(row, position))
        return fail(*problem);
      header = std::move(row);
      return true;
    }
    if (row.fields.size() != header->fields.size())
      return fail({row.line, 0,
                   "the row has " + std::to_string(row.fields.size()) + " fields, the header " +
                       std::to_string(header->fields.size())});
    Mineral mineral;
    if (std::optional<TableProblem> problem = RowReader(row, position).read(mineral))
      return fail(*problem);
    if (!names.insert(lower(mineral.name)).second)
      return fail({row.line, position[kName] + 1, "name: '" + mineral.name + "' is already a row"});
    table.minerals.push_back(std::move(mineral));
    table.lines.push_back(row.line);
    return true;
  }

  // The table, or its problem: the rows' own, or the CSV's (|csv_problem| on
  // |csv_line|).
  LoadedTable finish(const std::optional<std::string>& csv_problem, size_t csv_line) {
    if (table.problem)
      return std::move(table);
    if (csv_problem)
      return failed({csv_line, 0, "not CSV: " + *csv_problem});
    if (!header)
      return failed({1, 0, "the table is empty: it needs a header and a row per mineral"});
    if (table.minerals.empty())
      return failed({header->line, 0, "the table has a header but no minerals"});
    return std::move(table);
  }
};

TableReader::TableReader(std::function<bool()> keep_going) : state_(std::make_unique<State>()) {
  state_->keep_going = std::move(keep_going);
}
TableReader::~TableReader() = default;

bool TableReader::feed(std::string_view bytes) {
  State& state = *state_;
  if (!state.stream)
    state.stream =
        std::make_unique<CsvStream>([&state](CsvRow&& row) { return state.take(std::move(row)); });
  return state.stream->feed(bytes);
}

LoadedTable TableReader::finish() {
  State& state = *state_;
  if (!state.stream)
    return state.finish(std::nullopt, 0);
  state.stream->finish();
  return state.finish(state.stream->problem(), state.stream->problem_line());
}

LoadedTable parse_mineral_table(std::string_view text, const std::function<bool()>& keep_going) {
  CsvRows rows = split_csv(text);
  TableReader::State state;
  state.keep_going = keep_going;
  for (CsvRow& row : rows.rows) {
    if (!state.take(std::move(row)))
      break;
  }
  return state.finish(rows.problem, rows.problem_line);
}

namespace {

std::string optional_field(const std::optional<Range>& range, int decimals) {
  return range ? range_field(*range, decimals) : "";
}

}  // namespace

std::vector<std::string> mineral_fields(const Mineral& mineral) {
  bool isotropic = mineral.optic == OpticClass::Isotropic;
  return {mineral.name,
          mineral.group,
          mineral.system,
          std::string(optic_word(mineral.optic)),
          std::string(sign_word(mineral.sign)),
          optional_field(mineral.n, 3),
          optional_field(mineral.n_omega, 3),
          optional_field(mineral.n_epsilon, 3),
          optional_field(mineral.n_alpha, 3),
          optional_field(mineral.n_beta, 3),
          optional_field(mineral.n_gamma, 3),
          isotropic ? "" : range_field(mineral.birefringence, 3),
          optional_field(mineral.two_v, 0),
          mineral.colour,
          mineral.pleochroism,
          mineral.elongation,
          mineral.extinction,
          mineral.check_note,
          mineral.source,
          mineral.commonness == 0 ? "" : std::to_string(mineral.commonness),
          mineral.composition,
          mineral.cleavage,
          optional_field(mineral.cleavage_angle, 0),
          mineral.twinning,
          optional_field(mineral.extinction_angle, 0),
          mineral.anomalous,
          mineral.birefringence_dispersion};
}

std::string_view builtin_series_text() {
  return kMineralSeriesCsv;
}

std::string_view builtin_table_text() {
  return kMineralTableCsv;
}

const std::vector<Mineral>& builtin_minerals() {
  // The built-in table is checked by the tests; a fault in it leaves it empty
  // rather than half read.
  static const std::vector<Mineral> minerals = [] {
    std::vector<Mineral> read = parse_mineral_table(kMineralTableCsv).minerals;
    if (attach_series(read, kMineralSeriesCsv))
      read.clear();
    return read;
  }();
  return minerals;
}

const Mineral* find_mineral(const std::vector<Mineral>& minerals, std::string_view name) {
  std::string wanted = lower(name);
  for (const Mineral& mineral : minerals) {
    if (lower(mineral.name) == wanted)
      return &mineral;
  }
  return nullptr;
}

std::vector<std::string> nearest_names(const std::vector<Mineral>& minerals, std::string_view name,
                                       size_t count, const std::vector<std::string>& others) {
  std::string wanted = lower(name);
  std::vector<std::string> members;
  for (const Mineral& mineral : minerals) {
    if (lower(mineral.group) == wanted)
      members.push_back(mineral.name);
  }
  if (!members.empty())
    return members;
  size_t furthest = std::max<size_t>(1, wanted.size() / 3);
  std::vector<std::pair<size_t, std::string>> near;
  auto weigh = [&](const std::string& name) {
    std::string candidate = lower(name);
    size_t distance = edit_distance(wanted, candidate);
    // A name typed short ("plag", "horn") is a beginning of the one meant.
    if (wanted.size() >= 3 && candidate.rfind(wanted, 0) == 0)
      distance = std::min<size_t>(distance, 1);
    if (distance <= furthest)
      near.emplace_back(distance, name);
  };
  for (const Mineral& mineral : minerals)
    weigh(mineral.name);
  for (const std::string& other : others)
    weigh(other);
  std::stable_sort(near.begin(), near.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> names;
  for (size_t i = 0; i < near.size() && i < count; ++i)
    names.push_back(near[i].second);
  return names;
}

std::span<const std::string_view> common_minerals() {
  static constexpr std::array<std::string_view, 20> kCommon = {
      "Quartz",    "Orthoclase", "Microcline", "Plagioclase", "Staurolite",
      "Nepheline", "Muscovite",  "Biotite",    "Clinochlore", "Orthopyroxene",
      "Augite",    "Hornblende", "Olivine",    "Apatite",     "Sillimanite",
      "Kyanite",   "Epidote",    "Tourmaline", "Zircon",      "Calcite"};
  return kCommon;
}
