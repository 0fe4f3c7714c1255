#include "shell/protocol.h"

#include "shell/report_e.h"
#include "shell/test_inp.h"

void print_texts(std::initializer_list<std::string_view> texts) {
  for (std::string_view text : texts)
    print(text);
}

void show_screen(int line_breaks, std::initializer_list<std::string_view> texts,
                 std::string_view quit_option) {
  constexpr std::string_view kLineBreaks = "\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n";
  print(kLineBreaks.substr(0, static_cast<size_t>(line_breaks)));
  print_texts(texts);
  print(quit_option);
  print(kSelectionPrompt);
}

char read_selection() {
  discard_pending_input();
  char choice = read_character();
  discard_pending_input();
  return choice;
}

double ask_number(std::string_view prompt, EntryBuffer& scan) {
  double value;
  do {
    discard_pending_input();
    print(prompt);
    read_token(scan);
    value = Test_Inputs(scan);
  } while (value == HUGE);
  return value;
}

void leave_or_reject(char choice, std::string_view message) {
  if (is_quit(choice))
    print(message);
  else
    Report_Error(1);
}

bool is_quit(char choice) {
  return choice == 'Q' || choice == 'q';
}
