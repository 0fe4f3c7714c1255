// The licence is stated twice, in LICENSE for readers of the source and in
// debian/copyright for the package: the two must grant the same terms to the
// same holders.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/source_files.h"

namespace {

// The words of |text| from |from| on, one blank between each: the two files
// wrap and indent their lines differently, and debian/copyright writes an
// empty line as " .".
std::string words_from(const std::string& text, const std::string& from) {
  size_t start = text.find(from);
  if (start == std::string::npos)
    return "";
  std::istringstream in(text.substr(start));
  std::string words, word;
  while (in >> word) {
    if (word == ".")
      continue;
    words += (words.empty() ? "" : " ") + word;
  }
  return words;
}

TEST(Licence, CopyrightFileGrantsTheTermsOfLicense) {
  std::string licence = read_file(source_path("LICENSE"));
  std::string copyright = read_file(source_path("debian/copyright"));
  std::string terms = words_from(licence, "Permission is hereby granted");
  ASSERT_FALSE(terms.empty());
  size_t expat = copyright.find("\nLicense: Expat\n ");
  ASSERT_NE(expat, std::string::npos) << "no stand-alone Expat licence paragraph";
  EXPECT_EQ(words_from(copyright.substr(expat), "Permission is hereby granted"), terms);
}

TEST(Licence, BothNameTheSameHoldersAndYear) {
  EXPECT_NE(read_file(source_path("LICENSE")).find("Copyright (c) 2026 Prismel maintainers\n"),
            std::string::npos);
  std::string copyright = read_file(source_path("debian/copyright"));
  EXPECT_NE(copyright.find("Files: *\nCopyright: 2026 Prismel maintainers\nLicense: Expat\n"),
            std::string::npos);
}

}  // namespace
