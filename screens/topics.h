// The main menu's topics, each a letter and its screen: main knows every
// room, and hands them to the dialogue.
#pragma once

#include <span>

#include "shell/dialogue.h"

std::span<const Topic> dialogue_topics();
