// The JSON form of a calculation: one object on one line.
#pragma once

// Only the declarations: a file that includes this one for error_text does
// not compile the whole of nlohmann-json.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <utility>
#include <vector>

#include "commands/commands.h"

// |json| on one line, and a line break.  A text that is not UTF-8 (a name in
// a laboratory's own table, a byte in a mistyped option) has its stray bytes
// written as U+FFFD, where nlohmann-json would throw.
std::string json_line(const nlohmann::ordered_json& json);

// A result as JSON: a number, a whole number, a text or null.
nlohmann::ordered_json json_value(const ResultValue& value);

// A text given besides the quantities, by its key: ("birefringence_at",
// "486.1:0.0012,589.3:0.0004").
using GivenText = std::pair<std::string, std::string>;

// {"command": ..., "inputs": {...}, "results": {...}}: the inputs as given
// (the quantities, then |texts|) and every result by name, numbers in their
// shortest round-trip form.
std::string json_result(const Command& command, const Given& given, const CommandResult& result,
                        const std::vector<GivenText>& texts = {});

// A row of a CSV batch as one JSON line: {"command": ..., "line": N,
// "labels": {...}, "inputs": {...}, then "results": {...}, or "error":
// {"number": N, "message": ...} for a rule broken (the first of its errors)
// or {"message": |problem|} for a row that could not be read (|result| null).
std::string json_row(const Command& command, size_t line, const std::vector<GivenText>& labels,
                     const Given& given, const CommandResult* result, const std::string* problem);

// {"command": ..., "error": {"number": N, "message": ...}} for error |Error_Code|.
std::string json_error(const Command& command, short Error_Code);

// {"command": ..., "error": {"message": ..., "help": ...}} for a usage error,
// which has no number; |command| is empty for the program itself, and |help|
// the command that gives its help.
std::string json_usage_error(std::string_view command, const std::string& problem,
                             const std::string& help);

// The message of an error report, word for word, without its closing line
// breaks.
std::string error_text(short Error_Code);
