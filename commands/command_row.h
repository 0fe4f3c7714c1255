// How a row of the command table is written: each quantity names the field
// it fills and each result the field it reads, so the row binds its options
// by name and a reordered row still fills the right fields.  The row then
// runs the screen's own steps (its starting fields, its rule and its
// calculation) and prints the calculation's own result lines.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "commands/commands.h"
#include "optics/outcome.h"
#include "optics/result_line.h"
#include "shell/result_lines.h"

// A quantity and the field it fills.
template <typename Values>
struct Input {
  // A number; |scale| carries the option's unit to the field's, as a screen
  // that asks in microns and computes in nanometres multiplies by 1000.
  Input(std::string_view option, std::string_view help, double Values::*field, double scale = 1)
      : quantity{option, help}, number(field), scale(scale) {}
  // A choice: its words stand for the screen's selections '1', '2', ...
  Input(std::string_view option, std::string_view help, char Values::*field,
        std::vector<std::string_view> words)
      : quantity{option, help, std::move(words)}, choice(field) {}

  void fill(Values& values, double given) const {
    if (number != nullptr)
      values.*number = scale * given;
    else
      values.*choice = static_cast<char>('1' + static_cast<int>(given));
  }

  Quantity quantity;
  double Values::*number = nullptr;
  double scale = 1;
  char Values::*choice = nullptr;
};

// The lines of text without a value named |key| that apply to |values|,
// such as the compensator's notice that no table checks a pair, as one line;
// nothing when none applies.
template <typename Values>
ResultValue notice_of(ResultLines<Values> lines, std::string_view key, const Values& values) {
  std::string notice;
  for (const ResultLine<Values>& line : lines) {
    if (!line.text_only() || line.named.key == nullptr || line.named.key != key ||
        line.applies == nullptr || !line.applies(values))
      continue;
    std::string_view text = line.format;
    size_t first = text.find_first_not_of("\n\t ");
    if (first == std::string_view::npos)
      continue;
    text = text.substr(first, text.find_last_not_of("\n\t ") - first + 1);
    notice += (notice.empty() ? "" : " ") + std::string(text);
  }
  if (notice.empty())
    return std::monostate{};
  return notice;
}

// A result and the field its line reads, as the calculation's result lines
// name it.
template <typename Values>
struct Output {
  Output(const ResultLine<Values>& line, ResultLines<Values> lines)
      : named(line.named), number(line.value), maybe(line.maybe), text(line.text), lines(lines) {}

  // Writes the result into |slot|, which keeps its room when it held a
  // result of the same kind before (a row of a batch after another).
  void put(const Values& values, ResultValue& slot) const {
    if (number != nullptr)
      slot = values.*number;
    else if (text != nullptr)
      slot = values.*text;
    else if (maybe == nullptr)
      slot = notice_of(lines, named.key, values);
    else if (const std::optional<double>& value = values.*maybe)
      slot = *value;
    else
      slot = std::monostate{};
  }

  ResultKey named;
  double Values::*number = nullptr;
  std::optional<double> Values::*maybe = nullptr;
  const char* Values::*text = nullptr;
  ResultLines<Values> lines;  // for a result that is lines of text
};

// The results that |lines| name, in the order of their first lines.
template <typename Values>
std::vector<Output<Values>> outputs_of(ResultLines<Values> lines) {
  std::vector<Output<Values>> outputs;
  for (const ResultLine<Values>& line : lines) {
    if (line.named.key == nullptr)
      continue;
    bool named_before = false;
    for (const Output<Values>& output : outputs)
      named_before = named_before || std::string_view(output.named.key) == line.named.key;
    if (!named_before)
      outputs.emplace_back(line, lines);
  }
  return outputs;
}

// What the screen does with its fields, and the lines it prints.
template <typename Values>
struct Steps {
  Values start;  // the screen's fields as a pass starts
  // The screen's rule and calculation: one that solves for the quantity
  // left out, or one that takes every quantity.
  Outcome<Values> (*solve)(Values, Sought<Values>) = nullptr;
  Outcome<Values> (*compute)(Values) = nullptr;
  ResultLines<Values> lines;
  // A line the command prints after the dialogue's, or null.
  std::string (*also)(const Values&) = nullptr;

  Outcome<Values> outcome(const Values& fields, Sought<Values> sought) const {
    return solve != nullptr ? solve(fields, sought) : compute(fields);
  }
};

// The steps of a screen that solves for the quantity left out.
template <typename Values>
Steps<Values> solving(const Values& start, Outcome<Values> (*outcome)(Values, Sought<Values>),
                      ResultLines<Values> lines) {
  return {start, outcome, nullptr, lines};
}

// The steps of a screen that takes every quantity.
template <typename Values>
Steps<Values> computing(Outcome<Values> (*outcome)(Values), ResultLines<Values> lines) {
  return {Values{}, nullptr, outcome, lines};
}

// Sets |errors| to the reports of |failure|.
void set_errors(std::vector<short>& errors, const Failure& failure);

// Puts an outcome into |result|: its error reports, or its values in the
// order of |outputs|.  The result keeps its room, so a batch that puts every
// row into one result allocates nothing per row.
template <typename Values>
void put_outcome(const std::vector<Output<Values>>& outputs, const Outcome<Values>& outcome,
                 CommandResult& result) {
  if (!outcome.ok()) {
    set_errors(result.errors, outcome.failure());
    result.values.clear();
    return;
  }
  result.errors.clear();
  result.values.resize(outputs.size());
  for (size_t i = 0; i < outputs.size(); ++i)
    outputs[i].put(outcome.values(), result.values[i]);
}

// A row as its command runs it: its quantities, its results and its steps,
// held once behind the command's |steps|: a class with two virtual functions
// compiles in three quarters of the time of two std::functions around it.
template <typename Values>
struct Row : CommandSteps {
  Row(std::vector<Input<Values>> inputs, size_t solvable, Steps<Values> steps)
      : inputs(std::move(inputs)),
        solvable(solvable),
        outputs(outputs_of(steps.lines)),
        steps(steps) {}

  std::vector<Input<Values>> inputs;
  size_t solvable;
  std::vector<Output<Values>> outputs;
  Steps<Values> steps;

  Outcome<Values> outcome(const Given& given) const {
    Values fields = steps.start;
    Sought<Values> sought = nullptr;
    for (size_t i = 0; i < inputs.size(); ++i) {
      if (given[i])
        inputs[i].fill(fields, *given[i]);
      else if (i < solvable)
        sought = inputs[i].number;
    }
    return steps.outcome(fields, sought);
  }

  CommandResult run(const Given& given) const override {
    Outcome<Values> outcome = this->outcome(given);
    CommandResult result;
    put_outcome(outputs, outcome, result);
    if (outcome.ok()) {
      result.print_lines = [values = outcome.values(), lines = steps.lines, also = steps.also] {
        print_result_lines(lines, values);
        if (also != nullptr)
          print(also(values));
      };
    }
    return result;
  }

  void run_values(const Given& given, CommandResult& result) const override {
    put_outcome(outputs, outcome(given), result);
  }
};

template <typename Values>
Command command_row(char topic, std::string_view name, std::string_view summary,
                    std::vector<Input<Values>> inputs, size_t solvable, Steps<Values> steps) {
  Command command{topic, name, summary, {}, solvable, {}, {}, {}};
  for (const Input<Values>& input : inputs)
    command.quantities.push_back(input.quantity);
  auto row = std::make_shared<const Row<Values>>(std::move(inputs), solvable, steps);
  for (const Output<Values>& output : row->outputs) {
    command.results.push_back(output.named.key);
    command.result_descriptions.push_back(output.named);
  }
  command.steps = std::move(row);
  return command;
}
