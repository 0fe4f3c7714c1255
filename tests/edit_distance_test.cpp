#include "optics/edit_distance.h"

#include <gtest/gtest.h>

namespace {

struct EditCase {
  const char* typed;
  const char* meant;
  size_t edits;
};

// One distance serves the commands, their options and words, and the names
// of minerals: a swap of neighbours is one slip, as is any one letter more,
// less or changed.
const EditCase kEditCases[] = {
    {"snell", "snell", 0},
    {"", "kamb", 4},
    {"kamb", "", 4},
    {"snel", "snell", 1},
    {"snelll", "snell", 1},
    {"smell", "snell", 1},
    {"qaurtz", "quartz", 1},
    {"--thetai", "--theta-i", 1},
    {"ab", "ba", 1},
    {"abc", "ca", 3},
    {"calcite", "albite", 2},
    {"berke", "berek", 1},
    {"ehringhuas", "ehringhaus", 1},
};

TEST(EditDistance, CountsEachSlipOnce) {
  for (const EditCase& c : kEditCases) {
    EXPECT_EQ(edit_distance(c.typed, c.meant), c.edits) << c.typed << " / " << c.meant;
    EXPECT_EQ(edit_distance(c.meant, c.typed), c.edits) << c.meant << " / " << c.typed;
  }
}

}  // namespace
