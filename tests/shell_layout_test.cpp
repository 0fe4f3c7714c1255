// shell/ is the base the screens and calculations stand on: its modules
// include one another without a circle, and only the main loop knows the
// screens.  A module is a .cpp and its .h, read from the source tree.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

const std::filesystem::path kShell = std::filesystem::path(PRISMEL_SOURCE_DIR) / "shell";

// Each module's quoted includes, as "room/module".
using Includes = std::map<std::string, std::set<std::string>>;

std::string module_of(const std::string& header) {
  return header.substr(0, header.rfind('.'));
}

Includes read_includes() {
  Includes includes;
  for (const auto& entry : std::filesystem::directory_iterator(kShell)) {
    std::string module = entry.path().stem().string();
    std::ifstream file(entry.path());
    for (std::string line; std::getline(file, line);) {
      const std::string directive = "#include \"";
      if (line.rfind(directive, 0) != 0)
        continue;
      std::string header =
          line.substr(directive.size(), line.find('"', directive.size()) - directive.size());
      if (module_of(header) != "shell/" + module)
        includes[module].insert(module_of(header));
    }
  }
  return includes;
}

// Follows the shell/ includes from |module|; returns the first circle found,
// as the modules along it, or nothing.
std::vector<std::string> circle_from(const Includes& includes, const std::string& module,
                                     std::vector<std::string>& path, std::set<std::string>& done) {
  for (size_t i = 0; i < path.size(); ++i) {
    if (path[i] == module)
      return std::vector<std::string>(path.begin() + static_cast<long>(i), path.end());
  }
  if (done.count(module) != 0)
    return {};
  path.push_back(module);
  auto found = includes.find(module);
  if (found != includes.end()) {
    for (const std::string& header : found->second) {
      if (header.rfind("shell/", 0) != 0)
        continue;
      std::vector<std::string> circle = circle_from(includes, header.substr(6), path, done);
      if (!circle.empty())
        return circle;
    }
  }
  path.pop_back();
  done.insert(module);
  return {};
}

TEST(ShellLayout, HasNoCircleOfIncludes) {
  const Includes includes = read_includes();
  ASSERT_FALSE(includes.empty()) << kShell;
  std::set<std::string> done;
  for (const auto& [module, headers] : includes) {
    std::vector<std::string> path;
    std::vector<std::string> circle = circle_from(includes, module, path, done);
    if (circle.empty())
      continue;
    std::string shown;
    for (const std::string& step : circle)
      shown += step + " -> ";
    FAIL() << shown << circle.front();
  }
}

TEST(ShellLayout, OnlyTheMainLoopKnowsTheScreensAndCalculations) {
  for (const auto& [module, headers] : read_includes()) {
    if (module == "dialogue")
      continue;
    for (const std::string& header : headers) {
      EXPECT_NE(header.rfind("screens/", 0), 0u) << module << " includes " << header;
      EXPECT_NE(header.rfind("optics/", 0), 0u) << module << " includes " << header;
    }
  }
}

}  // namespace
