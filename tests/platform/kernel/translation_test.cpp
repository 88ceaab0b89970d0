// TranslateFormat's places for its arguments, on patterns no catalogue holds (so they stay
// the program's English in any locale).
#include "platform/translation.h"

#include <gtest/gtest.h>

namespace {

TEST(TranslateFormat, PutsArgumentsInOrderOrByNumber) {
  const struct {
    const char* format;
    std::initializer_list<std::string> args;
    const char* expected;
  } kCases[] = {
      {"%s of %s", {"first", "March"}, "first of March"},
      {"%2$s, %1$s", {"a", "b"}, "b, a"},
      {"%1$s and %1$s", {"x"}, "x and x"},
      {"100%% of %s", {"clocks"}, "100% of clocks"},
      {"%s and %s", {"one"}, "one and "},  // a place without an argument stays empty
      {"%3$s", {"a"}, ""},
      {"%d stays", {"a"}, "%d stays"},
      {"ends in %", {}, "ends in %"},
      {"%s", {"UTF-8 ü"}, "UTF-8 ü"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(TranslateFormat(c.format, c.args), c.expected) << c.format;
  }
  EXPECT_EQ(TranslateFormat(nullptr, {"a"}), "");
}

TEST(TranslateText, KeepsTheTextAndItsPointerWithoutATranslation) {
  const char* english = "A text no catalogue holds";
  EXPECT_EQ(TranslateText(english), english);
  EXPECT_EQ(TranslateText(nullptr), nullptr);
  const char* empty = "";
  EXPECT_EQ(TranslateText(empty), empty);
}

}  // namespace
