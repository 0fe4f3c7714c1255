// The one rule for the words of a choice option (--type berek|ehringhaus,
// --optic, --sign, --minerals common, the shell of `completion`): a word is
// taken in any case and echoed in lower case, and a sign may be written as
// the table writes it, "+" for positive and "-" for negative.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The word of |words| that |text| chooses, or nothing.
std::optional<std::string_view> chosen_word(std::string_view text,
                                            const std::vector<std::string_view>& words);

// The same among the words of a choice's type, "isotropic|uniaxial|biaxial",
// with nothing allocated: a batch asks for each row.
std::optional<std::string_view> chosen_word_of_type(std::string_view text, std::string_view type);

// The words of a choice's type, "isotropic|uniaxial|biaxial".
std::vector<std::string_view> choice_words(std::string_view type);

// "--optic: 'cubic' is not one of isotropic, uniaxial or biaxial".
std::string not_a_choice(std::string_view option, std::string_view text,
                         const std::vector<std::string_view>& words);
