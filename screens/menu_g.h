#pragma once

// The index of a random direction in a biaxial crystal, or one of its
// principal indices from the index of a direction.
void Menu_G();
