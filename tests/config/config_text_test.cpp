/*
 * Checks the text form of configuration files in both directions: DumpConfigurationText turns
 * bytes into text and BuildConfigurationFromText turns text into bytes. The main rule is that
 * building a dump gives back the same bytes, even for cut or random images. Tests that need exact
 * record bytes take a bare header claiming one record and append a ClockRecord to it, which avoids
 * the builder under test for that record. City names get the most cases, because stored names may
 * be Windows-1252 or UTF-8 while the text is UTF-8.
 */
#include <random>

#include "config/config_file.h"
#include "config_fixture.h"

namespace {

// A failed build is reported with the text that caused it, and the bytes are returned anyway, so
// the caller's comparison may fail too.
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
  // The seed is fixed so that a failure can be repeated. The image cut at 700 holds one whole
  // record, which ends at 536, and 164 bytes of the next, though its count says three.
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
    // Sets the count to 2, low byte first. The garbage is at least 764 bytes long, so both records
    // are whole and up to 299 random bytes follow them; a random count would seldom fit the
    // length.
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
  // The header claims one record and holds none until the raw one is appended at offset 308.
  std::string image = ConfigTest::Records(0, "CLOCKSV201", 1);
  image.append(reinterpret_cast<const char*>(&r), sizeof(r));
  const std::string text =
      DumpConfigurationText(reinterpret_cast<const uint8_t*>(image.data()), image.size());
  for (const char* line : {"magic=CLOCKSV201\n", "windowRect=10,20,650,500\n", "count=1\n",
                           "[record 0]\n", "cityName=S\xc3\xa3o Paulo\\\\x\n", "style=0x0281\n",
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
  // The comparison covers the whole record, reserved bytes included, so a section without members
  // has to give exactly what the constructor gives.
  ClockRecord defaults;
  EXPECT_EQ(0, memcmp(&records[1], &defaults, sizeof(defaults)));
}

// Each error is searched for as a part of the message. The bad values sit just outside what a
// member holds: 40000 is over the 32767 of a signed 16-bit count, 41 characters are too many for a
// 40-byte name, 0x1ffff needs 17 bits, and reserved2 wants five bytes but gets two.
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

// Names show as their characters in UTF-8 wherever building them back gives the same bytes;
// the rest keep the byte escapes, so every record comes back byte for byte.
TEST(ConfigText, NamesInAnyScriptRoundTrip) {
  struct Case {
    const char* name;  // the record's bytes
    const char* line;  // as dumped
  };
  // The build prefers Windows-1252 when each character has a byte there and otherwise keeps UTF-8.
  // So byte e3 can be dumped as the character and comes back as e3, and the first letter of the
  // Osaka name, which has no such byte, stays c5 8c. The stored pair c3 a3 would come back as the
  // single byte e3, so it is escaped.
  const Case cases[] = {
      {"S\xe3o Paulo", "cityName=S\xc3\xa3o Paulo\n"},  // Windows-1252
      {"\xc5\x8csaka", "cityName=\xc5\x8csaka\n"},      // UTF-8
      {"\xe6\x9d\xb1\xe4\xba\xac", "cityName=\xe6\x9d\xb1\xe4\xba\xac\n"},
      {"\x80 \x9f", "cityName=\xe2\x82\xac \xc5\xb8\n"},  // the 0x80 row
      // UTF-8 whose characters all have Windows-1252 bytes: written as characters, they
      // would build back as those bytes.
      {"S\xc3\xa3o", "cityName=S\\xc3\\xa3o\n"},
      {"a\x81"
       "b",
       "cityName=a\\x81b\n"},                 // a byte the code chart leaves undefined
      {"\xc2\x85", "cityName=\\xc2\\x85\n"},  // a C1 control in UTF-8
      {"\\\xe9", "cityName=\\\\\xc3\xa9\n"},
  };
  for (const Case& c : cases) {
    ClockRecord r(c.name, 0, 0);
    std::string image = ConfigTest::Records(0, "CLOCKSV201", 1);
    image.append(reinterpret_cast<const char*>(&r), sizeof(r));
    const std::string text =
        DumpConfigurationText(reinterpret_cast<const uint8_t*>(image.data()), image.size());
    EXPECT_NE(text.find(c.line), std::string::npos) << c.line << "\n" << text;
    EXPECT_EQ(RoundTrip(image), image) << c.name;
  }
}

std::string Repeated(const std::string& piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

// The length limit applies to the stored bytes, not to the text: 39 characters of two bytes each
// shrink to 39 bytes, which with the terminator fill the 40-byte member.
TEST(ConfigText, BuiltNamesAreProgramText) {
  struct Case {
    std::string line;
    std::string name;
  };
  const Case cases[] = {
      {"cityName=S\\xe3o", "S\xe3o"},     // an older dump's escapes
      {"cityName=S\xc3\xa3o", "S\xe3o"},  // UTF-8 that Windows-1252 holds
      {"cityName=S\xe3o", "S\xe3o"},      // not UTF-8: Windows-1252 as it stands
      {"cityName=\xc5\x8csaka", "\xc5\x8csaka"},
      // 39 characters fit as Windows-1252 though their UTF-8 is 78 bytes.
      {"cityName=" + Repeated("\xc3\xa3", 39), std::string(39, '\xe3')},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes;
    std::string error;
    // Stops the test on failure, because the record is read at offset 308 and a failed build may
    // not have made that many bytes.
    ASSERT_TRUE(BuildConfigurationFromText("[record 0]\n" + c.line + "\n", &bytes, &error))
        << c.line << ": " << error;
    const ClockRecord* record = reinterpret_cast<const ClockRecord*>(bytes.data() + 308);
    EXPECT_EQ(std::string(record->cityName), c.name) << c.line;
  }
  // Fourteen characters of three bytes each do not fit the 40-byte record.
  std::vector<uint8_t> bytes;
  std::string error;
  // This character has no Windows-1252 byte, so the name stays UTF-8 at 14 * 3 = 42 bytes, over
  // the 39 that leave room for the terminator.
  EXPECT_FALSE(BuildConfigurationFromText(
      "[record 0]\ncityName=" + Repeated("\xe6\x9d\xb1", 14) + "\n", &bytes, &error));
  EXPECT_NE(error.find("bad value"), std::string::npos) << error;
}

}  // namespace
