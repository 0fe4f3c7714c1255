#include "tests/in_process.h"

#include "screens/topics.h"
#include "shell/dialogue.h"

Conversation converse(std::string_view input) {
  Conversation conversation;
  attach_memory_streams(input, &conversation.output);
  conversation.status = run_dialogue(dialogue_topics());
  return conversation;
}
