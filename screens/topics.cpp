// The main menu's topics: a new topic is one row.
#include "screens/topics.h"

#include "screens/menu_a.h"
#include "screens/menu_b.h"
#include "screens/menu_c.h"
#include "screens/menu_d.h"
#include "screens/menu_e.h"
#include "screens/menu_f.h"
#include "screens/menu_g.h"
#include "screens/menu_h.h"
#include "screens/menu_i.h"
#include "screens/menu_j.h"

namespace {

constexpr Topic kTopics[] = {
    {'A', Menu_A}, {'B', Menu_B}, {'C', Menu_C}, {'D', Menu_D}, {'E', Menu_E},
    {'F', Menu_F}, {'G', Menu_G}, {'H', Menu_H}, {'I', Menu_I}, {'J', Menu_J},
};

}  // namespace

std::span<const Topic> dialogue_topics() {
  return kTopics;
}
