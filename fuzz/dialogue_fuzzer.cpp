// The whole dialogue in-process, from the main menu, with the fuzz input as
// standard input on the rules of a pipe (the end of the input ends the
// dialogue) and the output kept in memory.  A crash, a sanitizer report or a
// hang (caught by the fuzzer's -timeout) is a finding, and so is a dialogue
// that ends with another status or shows a number as nan or inf.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/findings.h"
#include "screens/topics.h"
#include "shell/console.h"
#include "shell/dialogue.h"

namespace {

// A byte of input draws at most a screen and a few long numbers; output far
// beyond that means the program prints without reading.
constexpr size_t kOutputPerInputByte = 4096;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string output;
  attach_memory_streams(std::string_view(reinterpret_cast<const char*>(data), size), &output);
  if (run_dialogue(dialogue_topics()) != 0)
    findings::report("the dialogue did not end with status 0", output);
  if (findings::shows_non_finite_number(output))
    findings::report("a number was shown as nan or inf", output);
  if (output.size() > kOutputPerInputByte * (size + 1))
    findings::report("the output grew out of proportion to the input");
  return 0;
}
