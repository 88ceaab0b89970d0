#include <random>

#include "config_fixture.h"

namespace {

std::string RoundTrip(const std::string& image) {
  const std::string text =
      DumpConfigurationText(reinterpret_cast<const uint8_t*>(image.data()), image.size());
  std::vector<uint8_t> bytes;
  std::string error;
  EXPECT_TRUE(BuildConfigurationFromText(text, &bytes, &error)) << error << "\n" << text;
  return std::string(bytes.begin(), bytes.end());
}

TEST(ConfigText, DumpThenBuildGivesTheSameBytes) {
  std::mt19937 random(7);
  std::vector<std::string> images = {"",
                                     "CLOCKS",
                                     ConfigTest::Records(3),
                                     ConfigTest::Records(3).substr(0, 700),
                                     ConfigTest::Records(2) + "tail",
                                     ConfigTest::Records(0, "CLOCKSV201", -2) + "abc",
                                     ConfigTest::Records(1, "XXXXXXXXXX", 40)};
  for (int i = 0; i < 20; ++i) {
    std::string garbage(308 + 228 * 2 + (random() % 300), '\0');
    for (char& c : garbage) c = static_cast<char>(random());
    garbage[306] = 2;
    garbage[307] = 0;
    images.push_back(garbage);
  }
  for (const std::string& image : images) EXPECT_EQ(RoundTrip(image), image);
}

TEST(ConfigText, ReadableMembers) {
  ClockRecord r("S\xe3o Paulo\\x", 9, 0);
  r.style = STYLE_WORLD | STYLE_12H;
  r.dstStart.month = -1;
  std::string image = ConfigTest::Records(0, "CLOCKSV201", 1);
  image.append(reinterpret_cast<const char*>(&r), sizeof(r));
  const std::string text =
      DumpConfigurationText(reinterpret_cast<const uint8_t*>(image.data()), image.size());
  for (const char* line : {"magic=CLOCKSV201\n", "windowRect=10,20,650,500\n", "count=1\n",
                           "[record 0]\n", "cityName=S\\xe3o Paulo\\\\x\n", "style=0x0281\n",
                           "dstStart.month=-1\n", "dayStart=06:00\n", "nightColor=0x00400000\n",
                           "bitmapPath=stars.bmp\n", "fontFace=\n", "reserved2=0000000000\n"}) {
    EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
  }
  // Bytes after the terminator make a member hex.
  r.cityName[30] = 'Z';
  image.replace(308, sizeof(r), reinterpret_cast<const char*>(&r), sizeof(r));
  EXPECT_NE(DumpConfigurationText(reinterpret_cast<const uint8_t*>(image.data()), image.size())
                .find("cityName:hex="),
            std::string::npos);
}

TEST(ConfigText, LeftOutMembersKeepTheDefaults) {
  std::vector<uint8_t> bytes;
  std::string error;
  ASSERT_TRUE(
      BuildConfigurationFromText("[record 0]\ncityName=Paris\n[record 1]\n", &bytes, &error));
  ASSERT_EQ(bytes.size(), 308u + 2 * 228u);
  EXPECT_EQ(0, memcmp(bytes.data(), "CLOCKSV201", 10));
  EXPECT_EQ(bytes[306], 2);
  const ClockRecord* records = reinterpret_cast<const ClockRecord*>(bytes.data() + 308);
  EXPECT_STREQ(records[0].cityName, "Paris");
  ClockRecord defaults;
  EXPECT_EQ(0, memcmp(&records[1], &defaults, sizeof(defaults)));
}

TEST(ConfigText, BadTextsNameTheLine) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"magic=CLOCKSV201\nnonsense\n", "line 2"},
      {"unknown=1\n", "unknown name"},
      {"count=40000\n", "bad value"},
      {"[record 1]\n", "expected \"[record 0]\""},
      {"[record 0]\ncityName="
       "0123456789012345678901234567890123456789X\n",
       "bad value"},
      {"[record 0]\nstyle=0x1ffff\n", "bad value"},
      {"[record 0]\nrect=1,2,3\n", "bad value"},
      {"[record 0]\nreserved2=0011\n", "bad value"},
      {"[record 0]\ncityName=bad\\q\n", "bad value"},
      {"[record 0]\nhour=12x\n", "bad value"},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_FALSE(BuildConfigurationFromText(c.text, &bytes, &error)) << c.text;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " -> " << error;
  }
}

}  // namespace
