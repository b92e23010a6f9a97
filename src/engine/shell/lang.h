// Language of interface and the rule that picks one text of a pair.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace vexilor {

//! Language flag: 1 English, 2 Russian, 0 until the language is chosen.
//! Every value other than 1 shows the Russian texts.
extern std::uint8_t Lang;

//! The English text when lang is 1, the Russian one otherwise (0 included).
constexpr std::string_view PickText(std::uint8_t lang, std::string_view english,
                                    std::string_view russian) {
  return lang == 1 ? english : russian;
}

//! A user-visible text in both languages, English first: the one way the
//! program writes a bilingual text. A text with values in it holds the
//! places for them as %1, %2, ... (see Fill), so each language puts them
//! where its sentence needs them.
struct TextPair {
  std::string_view En;
  std::string_view Ru;

  constexpr std::string_view operator()(std::uint8_t lang) const { return PickText(lang, En, Ru); }
  //! The text in the language of the global flag.
  std::string_view Get() const;
  //! Get() as a string, to build a longer text on.
  std::string String() const { return std::string(Get()); }
};

//! The pattern with %1, %2, ... (up to %9) replaced by the first, second,
//! ... of values; every other character, "%" included, stays as it is.
std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> values);

}  // namespace vexilor
