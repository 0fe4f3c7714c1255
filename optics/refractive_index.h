#pragma once

// Whether |n| is an index a medium can have: 1.0 to 3.0, both accepted, the
// rule every computed refractive index is held to.  Not a number fails.
bool is_possible_index(double n);
