#include "commands/json_output.h"

#include <nlohmann/json.hpp>

#include "commands/calculation.h"
#include "commands/finite.h"
#include "shell/report_e.h"

namespace {

using Json = nlohmann::ordered_json;

Json json_inputs(const Command& command, const Given& given) {
  Json inputs = Json::object();
  for (size_t i = 0; i < command.quantities.size(); ++i) {
    if (!given[i])
      continue;
    const Quantity& quantity = command.quantities[i];
    std::string key = quantity_key(quantity.option);
    if (quantity.words.empty())
      inputs[key] = *given[i];
    else
      inputs[key] = std::string(quantity.words[static_cast<size_t>(*given[i])]);
  }
  return inputs;
}

// Counts the numbers of |json| that are not finite, which dump() would
// write as null.
void count_non_finite(const Json& json) {
  if (json.is_number_float())
    count_if_not_finite(json.get<double>());
  else if (json.is_structured())
    for (const Json& element : json)
      count_non_finite(element);
}

}  // namespace

std::string json_line(const nlohmann::ordered_json& json) {
  count_non_finite(json);
  return json.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
}

nlohmann::ordered_json json_value(const ResultValue& value) {
  if (const double* number = std::get_if<double>(&value))
    return *number == 0 ? 0.0 : *number;  // never a negative zero
  if (const int* whole = std::get_if<int>(&value))
    return *whole;
  if (const std::string* text = std::get_if<std::string>(&value))
    return *text;
  if (const Triple* three = std::get_if<Triple>(&value))
    return {json_value((*three)[0]), json_value((*three)[1]), json_value((*three)[2])};
  return nullptr;
}

std::string json_result(const Command& command, const Given& given, const CommandResult& result,
                        const std::vector<GivenText>& texts) {
  Json results = Json::object();
  for (const auto& [name, value] : named_results(command, result))
    results[std::string(name)] = json_value(value);
  Json inputs = json_inputs(command, given);
  for (const auto& [key, text] : texts)
    inputs[key] = text;
  Json line = {{"command", command.name}, {"inputs", inputs}, {"results", results}};
  return json_line(line);
}

std::string json_row(const Command& command, size_t line, const std::vector<GivenText>& labels,
                     const Given& given, const CommandResult* result, const std::string* problem) {
  Json row = {{"command", command.name}, {"line", line}};
  if (!labels.empty()) {
    Json carried = Json::object();
    for (const auto& [name, text] : labels)
      carried[name] = text;
    row["labels"] = carried;
  }
  row["inputs"] = json_inputs(command, given);
  if (result == nullptr) {
    row["error"] = {{"message", problem != nullptr ? *problem : std::string()}};
  } else if (!result->errors.empty()) {
    short Error_Code = result->errors.front();
    row["error"] = {{"number", Error_Code}, {"message", error_text(Error_Code)}};
  } else {
    Json results = Json::object();
    for (const auto& [name, value] : named_results(command, *result))
      results[std::string(name)] = json_value(value);
    row["results"] = results;
  }
  return json_line(row);
}

std::string error_text(short Error_Code) {
  std::string text(error_message(Error_Code));
  while (!text.empty() && text.back() == '\n')
    text.pop_back();
  return text;
}

std::string json_error(const Command& command, short Error_Code) {
  Json line = {{"command", command.name},
               {"error", {{"number", Error_Code}, {"message", error_text(Error_Code)}}}};
  return json_line(line);
}

std::string json_usage_error(std::string_view command, const std::string& problem,
                             const std::string& help) {
  Json line = {{"command", command}, {"error", {{"message", problem}, {"help", help}}}};
  return json_line(line);
}
