// One rule for the words of every choice option of every command: any case,
// the word echoed in lower case, "+" and "-" for a sign; the American
// spelling of every colour option; CSS's short "#rgb".  The options are
// found in each command's help, so a choice added later is walked too.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/run_binary.h"

namespace choices_test {
namespace {

using Arguments = std::vector<std::string>;

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

// The commands that `prismel --help` lists.
std::vector<std::string> listed_commands() {
  std::vector<std::string> commands;
  bool in_commands = false;
  for (const std::string& line : lines_of(run_command({"--help"}).output)) {
    if (line == "Commands:")
      in_commands = true;
    else if (line.empty())
      in_commands = false;
    std::smatch match;
    static const std::regex kCommand("^  ([a-z]+)");
    if (in_commands && std::regex_search(line, match, kCommand))
      commands.push_back(match[1]);
  }
  return commands;
}

struct ChoiceOption {
  std::string name;  // "--optic"
  std::vector<std::string> words;
};

// The options of |command| whose type is a list of lower-case words.
std::vector<ChoiceOption> choice_options(const std::string& command) {
  Columns wide("300");
  std::vector<ChoiceOption> options;
  static const std::regex kOption(
      "^ +(?:-[a-z],)?(--[a-z0-9-]+)(?:,--[a-z0-9-]+)* ([a-z0-9|-]+)( |$)");
  for (const std::string& line : lines_of(run_command({command, "--help"}).output)) {
    std::smatch match;
    if (!std::regex_search(line, match, kOption))
      continue;
    ChoiceOption option{match[1], {}};
    std::stringstream words(match[2]);
    for (std::string word; std::getline(words, word, '|');)
      option.words.push_back(word);
    options.push_back(option);
  }
  return options;
}

// What each command with a choice option is given besides it, so that a
// run with a right word succeeds and prints its result.
const std::map<std::string, Arguments> kBase = {
    {"compensator",
     {"--type", "berek", "--material", "quartz", "--thickness", "1", "--lambda", "550", "--tilt",
      "10"}},
    {"retardation", {"--thickness", "30", "--material", "quartz"}},
    {"colour", {"--thickness", "30", "--material", "quartz"}},
    {"chart", {"--output", "-", "--thickness", "30", "--material", "quartz"}},
    {"identify", {"--birefringence", "0.009", "--top", "3"}},
    {"minerals", {}},
    {"scope", {"--alpha", "1.5", "--beta", "1.6", "--gamma", "1.7", "--section", "bxa"}},
};

// The few words that need other arguments than their command's.
const std::map<std::string, Arguments> kBaseOfWord = {
    {"scope --section parallel", {"--omega", "1.544", "--epsilon", "1.553"}},
};

const Arguments& base_of(const Arguments& base, const std::string& command,
                         const std::string& option, const std::string& word) {
  auto found = kBaseOfWord.find(command + " " + option + " " + word);
  return found != kBaseOfWord.end() ? found->second : base;
}

// |base| with |option| given |word| (in place of its value there, if any).
Arguments with_choice(Arguments base, const std::string& command, const std::string& option,
                      const std::string& word) {
  base.insert(base.begin(), command);
  for (size_t i = 1; i + 1 < base.size(); ++i) {
    if (base[i] == option) {
      base[i + 1] = word;
      return base;
    }
  }
  base.push_back(option);
  base.push_back(word);
  return base;
}

std::string upper(std::string word) {
  for (char& c : word)
    c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  return word;
}

std::string capitalized(std::string word) {
  if (!word.empty() && word[0] >= 'a' && word[0] <= 'z')
    word[0] = static_cast<char>(word[0] - 'a' + 'A');
  return word;
}

void expect_same_run(const Arguments& arguments, const BinaryRun& expected) {
  std::string shown;
  for (const std::string& argument : arguments)
    shown += " " + argument;
  BinaryRun run = run_command(arguments);
  EXPECT_EQ(run.exit_status, 0) << shown << "\n" << run.error_output;
  EXPECT_EQ(run.output, expected.output) << shown;
}

TEST(Choices, EveryChoiceOfEveryCommandTakesAnyCaseAndSigns) {
  size_t walked = 0;
  for (const std::string& command : listed_commands()) {
    std::vector<ChoiceOption> options = choice_options(command);
    if (options.empty())
      continue;
    auto base = kBase.find(command);
    ASSERT_NE(base, kBase.end()) << command << " has a choice option and no case here";
    for (const ChoiceOption& option : options) {
      for (const std::string& word : option.words) {
        const Arguments& given = base_of(base->second, command, option.name, word);
        Arguments lower = with_choice(given, command, option.name, word);
        BinaryRun expected = run_command(lower);
        ASSERT_EQ(expected.exit_status, 0) << command << " " << option.name << " " << word << "\n"
                                           << expected.error_output;
        for (const std::string& spelt : {upper(word), capitalized(word)})
          expect_same_run(with_choice(given, command, option.name, spelt), expected);
        if (word == "positive" || word == "negative")
          expect_same_run(with_choice(given, command, option.name, word == "positive" ? "+" : "-"),
                          expected);
        ++walked;
      }
    }
  }
  // compensator, the dispersions, the light, the minerals' words.
  EXPECT_GT(walked, 30u);
}

TEST(Choices, AChoiceIsEchoedInLowerCase) {
  BinaryRun run = run_command(
      {"identify", "--optic", "Uniaxial", "--sign", "+", "--elongation", "SLOW", "--top", "1"});
  EXPECT_EQ(lines_of(run.output).at(0), "Observed: optic uniaxial, sign positive, elongation slow");
  BinaryRun json = run_command({"identify", "--optic", "BIAXIAL", "--sign", "-", "--json"});
  EXPECT_NE(json.output.find(R"("inputs":{"optic":"biaxial","sign":"negative"})"),
            std::string::npos)
      << json.output;
}

TEST(Choices, AWrongWordNamesTheWordsInOneWay) {
  struct Case {
    Arguments arguments;
    const char* problem;
  };
  const Case kCases[] = {
      {{"minerals", "--optic", "cubic"},
       "--optic: 'cubic' is not one of isotropic, uniaxial or "
       "biaxial"},
      {{"identify", "--sign", "plus"}, "--sign: 'plus' is not one of positive or negative"},
      {{"compensator", "--type", "nicol"}, "--type: 'nicol' is not one of berek or ehringhaus"},
  };
  for (const Case& c : kCases) {
    BinaryRun run = run_command(c.arguments);
    EXPECT_EQ(run.exit_status, 2);
    EXPECT_NE(run.error_output.find(c.problem), std::string::npos) << run.error_output;
  }
}

TEST(Choices, EveryColourOptionAnswersToColorToo) {
  for (const std::string& command : listed_commands()) {
    Columns wide("300");
    for (const std::string& line : lines_of(run_command({command, "--help"}).output)) {
      size_t colour = line.find("--colour");
      if (colour == std::string::npos || line.find_first_not_of(' ') != colour)
        continue;
      std::string name = line.substr(colour, line.find_first_of(", ", colour) - colour);
      std::string color = "--color" + name.substr(8);
      EXPECT_NE(line.find("," + color), std::string::npos) << command << ": " << line;
    }
  }
  BinaryRun british =
      run_command({"identify", "--colour", "first-order white", "--thickness", "30", "--top", "2"});
  ASSERT_EQ(british.exit_status, 0) << british.error_output;
  EXPECT_EQ(
      run_command({"identify", "--color", "first-order white", "--thickness", "30", "--top", "2"})
          .output,
      british.output);
}

TEST(Choices, AColourSeenMayBeCssShortHex) {
  BinaryRun full = run_command({"colour", "--find", "#0099ff"});
  ASSERT_EQ(full.exit_status, 0) << full.error_output;
  EXPECT_EQ(run_command({"colour", "--find", "#09F"}).output, full.output);
  EXPECT_EQ(run_command({"colour", "--find", "#09f"}).output, full.output);
  EXPECT_EQ(run_command({"colour", "--find", "#09"}).exit_status, 2);
}

}  // namespace
}  // namespace choices_test
