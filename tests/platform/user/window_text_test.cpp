// A window's text handed out into a buffer too small for it loses whole characters only.
#include <gtest/gtest.h>

#include <string>

#include "tests/platform/user/test_window.h"

namespace {

TEST(WindowText, ACutTextKeepsItsCharacters) {
  RegisterTestClass();
  HWND hwnd = CreateWindow("testwindow", "", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                           nullptr, nullptr);
  ASSERT_NE(hwnd, nullptr);
  struct Case {
    const char* text;
    int size;
    const char* out;
  };
  const Case cases[] = {
      {"S\xC3\xA3o Paulo", 3, "S"},  // the a-tilde's two bytes stay together
      {"S\xC3\xA3o Paulo", 4, "S\xC3\xA3"},
      {"\xE6\x9D\xB1\xE4\xBA\xAC", 6, "\xE6\x9D\xB1"},
      {"S\xE3o Paulo", 3, "S\xE3"},  // Windows-1252: a byte is a character
      {"London", 4, "Lon"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(SetWindowText(hwnd, c.text));
    char buf[16];
    const int n = GetWindowText(hwnd, buf, c.size);
    EXPECT_EQ(std::string(buf), c.out) << c.text << " in " << c.size;
    EXPECT_EQ(n, static_cast<int>(std::string(c.out).size()));
  }
  DestroyWindow(hwnd);
  DrainQueue();
}

}  // namespace
