// `prismel scope`: a grain on the microscope's rotating stage, with its
// accessory plates, and its interference figure under the Bertrand lens.
#pragma once

#include <string>

#include "cli/dialect_options.h"

// Only the files that parse arguments include CLI11.
namespace CLI {
class App;
}

struct ScopeArguments {
  CLI::App* app = nullptr;
  std::string alpha, beta, gamma, omega, epsilon, mineral;
  std::string section, theta_x, theta_y, theta_z, tilt;
  std::string thickness = "30", stage = "0", polars = "crossed", plate;
  std::string illuminant = "d65";
  std::string rotation, output;
  bool conoscopic = false;
  std::string na = "0.85", size = "512", at, wavelength;
  bool explain = false;
  bool json = false;
  std::string csv;
  DialectOptions dialect;
};

void add_scope_command(CLI::App& app, ScopeArguments& arguments);
int run_scope(const ScopeArguments& arguments);
