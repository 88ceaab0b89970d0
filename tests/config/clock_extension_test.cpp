#include "config/clock_extension.h"

#include <cstdio>
#include <memory>

#include "app/app_state.h"
#include "clocks/clock_sun.h"
#include "clocks/clock_zone.h"
#include "config_fixture.h"

namespace {

using ExtensionTest = ConfigTest;

// What a reader that knows only the records takes from a file: count and N records.
std::vector<ClockRecord> OldReading(const std::string& image) {
  const int n = static_cast<uint8_t>(image[CONFIG_COUNT_OFFSET]) |
                (static_cast<uint8_t>(image[CONFIG_COUNT_OFFSET + 1]) << 8);
  std::vector<ClockRecord> records(static_cast<size_t>(n));
  memcpy(records.data(), image.data() + CONFIG_RECORDS_OFFSET, n * sizeof(ClockRecord));
  return records;
}

class BoundTableTest : public ExtensionTest {
 protected:
  void SetUp() override {
    ExtensionTest::SetUp();
    for (ClockRecord& r : clockTable) r = ClockRecord();
    UnbindAllClocks();
    ClearAllClockSuns();
  }
  void TearDown() override {
    for (ClockRecord& r : clockTable) r = ClockRecord();
    UnbindAllClocks();
    ClearAllClockSuns();
    ExtensionTest::TearDown();
  }
};

// Bound clocks are saved with a block after the records. The records are those an unbound
// save writes, so the old reading gets the same clocks; a load gives the bindings back.
TEST_F(BoundTableTest, BindingsFollowTheRecordsAndComeBack) {
  SetCityAndOffset(clockTable[0], "London", 12, 0);
  SetCityAndOffset(clockTable[1], "Lord Howe", 22, 30);
  SetCityAndOffset(clockTable[2], "Somewhere", 15, 0);
  const std::string unboundPath = dir_.File("unbound.dat");
  ASSERT_EQ(SaveConfiguration(clockTable, 3, unboundPath.c_str(), true), SaveResult::kOk);
  const std::string unbound = TempDir::Read(unboundPath);
  EXPECT_EQ(unbound.size(), CONFIG_RECORDS_OFFSET + 3 * sizeof(ClockRecord));

  ASSERT_TRUE(BindClockZone(0, clockTable[0], "Europe/London"));
  ASSERT_TRUE(BindClockZone(1, clockTable[1], "Australia/Lord_Howe"));
  const std::string boundPath = dir_.File("bound.dat");
  ASSERT_EQ(SaveConfiguration(clockTable, 3, boundPath.c_str(), true), SaveResult::kOk);
  const std::string bound = TempDir::Read(boundPath);
  ASSERT_GT(bound.size(), unbound.size());
  EXPECT_EQ(bound.compare(0, unbound.size(), unbound), 0);
  EXPECT_EQ(bound.compare(unbound.size(), EXTENSION_MAGIC_SIZE, EXTENSION_MAGIC), 0);
  const std::vector<ClockRecord> old = OldReading(bound);
  ASSERT_EQ(old.size(), 3u);
  EXPECT_EQ(memcmp(old.data(), clockTable, 3 * sizeof(ClockRecord)), 0);

  UnbindAllClocks();
  int16_t count = 0;
  ASSERT_EQ(LoadConfiguration(clockTable, MAX_CLOCKS, &count, boundPath.c_str(), CONFIG_MODE_FULL),
            LoadResult::kOk);
  ASSERT_EQ(count, 3);
  BindLoadedClocks(clockTable, count);
  EXPECT_STREQ(ClockZoneName(0, clockTable[0]), "Europe/London");
  EXPECT_STREQ(ClockZoneName(1, clockTable[1]), "Australia/Lord_Howe");
  EXPECT_EQ(ClockZoneName(2, clockTable[2]), nullptr);
  const std::string againPath = dir_.File("again.dat");
  ASSERT_EQ(SaveConfiguration(clockTable, 3, againPath.c_str(), true), SaveResult::kOk);
  // The load gave the window its default rectangle; the rest comes back byte for byte.
  EXPECT_EQ(TempDir::Read(againPath).substr(CONFIG_COUNT_OFFSET),
            bound.substr(CONFIG_COUNT_OFFSET));
}

// Bytes past the records that are no block load as they always did: no binding, nothing lost
// from the records.
TEST_F(BoundTableTest, OtherBytesPastTheRecordsBindNothing) {
  const std::string records = Records(2);
  const std::string tails[] = {
      "garbage",
      std::string(EXTENSION_MAGIC) + std::string("\x02\x00\x02\x00\x00\x00\x00\x00", 8),
      std::string(EXTENSION_MAGIC) + std::string("\x01\x00\x02\x00\x05\x00\x01\x03UTC", 11),
  };
  for (const std::string& tail : tails) {
    const std::string path = dir_.Write("tail.dat", records + tail);
    int16_t count = 0;
    ASSERT_EQ(LoadConfiguration(clockTable, MAX_CLOCKS, &count, path.c_str(), CONFIG_MODE_FULL),
              LoadResult::kOk);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(memcmp(clockTable, records.data() + CONFIG_RECORDS_OFFSET, 2 * sizeof(ClockRecord)),
              0);
    BindLoadedClocks(clockTable, count);
    EXPECT_FALSE(IsClockBound(0, clockTable[0]));
    EXPECT_FALSE(IsClockBound(1, clockTable[1]));
  }
}

// Every cut and every damaged length of a block is refused, read from a buffer of exactly its
// size, so a read past it shows under the address sanitizer.
TEST(ExtensionBlock, DamagedBlocksAreRefusedWithoutReadingPastThem) {
  RecordExtension records[3] = {};
  SetMemberString(records[0].zone, ZONE_NAME_SIZE, "Europe/Paris");
  SetMemberString(records[2].zone, ZONE_NAME_SIZE, "America/Argentina/Buenos_Aires");
  const std::string block = ExtensionBlock(records, 3);
  RecordExtension out[3];
  size_t used = 0;
  for (size_t cut = 0; cut <= block.size(); ++cut) {
    std::unique_ptr<uint8_t[]> bytes(new uint8_t[cut + 1]);
    memcpy(bytes.get(), block.data(), cut);
    const bool whole = ParseExtensionBlock(bytes.get(), cut, out, 3, &used);
    EXPECT_EQ(whole, cut == block.size()) << cut;
  }
  ASSERT_TRUE(ParseExtensionBlock(reinterpret_cast<const uint8_t*>(block.data()), block.size(), out,
                                  3, &used));
  EXPECT_EQ(used, block.size());
  EXPECT_STREQ(out[0].zone, "Europe/Paris");
  EXPECT_STREQ(out[1].zone, "");
  EXPECT_STREQ(out[2].zone, "America/Argentina/Buenos_Aires");
  // Fewer slots than records: the rest is still walked, and only the first is kept.
  ASSERT_TRUE(ParseExtensionBlock(reinterpret_cast<const uint8_t*>(block.data()), block.size(), out,
                                  1, &used));
  EXPECT_EQ(used, block.size());

  struct Damage {
    size_t at;
    uint8_t value;
  } damages[] = {
      {EXTENSION_MAGIC_SIZE, 2},        // another version
      {EXTENSION_MAGIC_SIZE + 2, 9},    // more records than the block holds
      {EXTENSION_MAGIC_SIZE + 4, 99},   // a record length past the end
      {EXTENSION_MAGIC_SIZE + 7, 90},   // a field length past the record
      {EXTENSION_MAGIC_SIZE + 8, ' '},  // a zone name with a blank
  };
  for (const Damage& d : damages) {
    std::string damaged = block;
    damaged[d.at] = static_cast<char>(d.value);
    std::unique_ptr<uint8_t[]> bytes(new uint8_t[damaged.size()]);
    memcpy(bytes.get(), damaged.data(), damaged.size());
    EXPECT_FALSE(ParseExtensionBlock(bytes.get(), damaged.size(), out, 3, &used)) << d.at;
  }
  // A field of a later version is skipped.
  std::string later = block;
  later[EXTENSION_MAGIC_SIZE + 6] = 7;
  EXPECT_TRUE(ParseExtensionBlock(reinterpret_cast<const uint8_t*>(later.data()), later.size(), out,
                                  3, &used));
  EXPECT_STREQ(out[0].zone, "");
  EXPECT_TRUE(ExtensionBlock(out, 3).size() < block.size());
  RecordExtension none[2] = {};
  EXPECT_TRUE(ExtensionBlock(none, 2).empty());
}

// The text form shows a binding as zone=Area/City and builds the same bytes from it.
TEST(ExtensionBlock, TheTextFormShowsAndReadsZones) {
  const std::string text =
      "[record 0]\ncityName=Paris\nzone=Europe/Paris\n[record 1]\ncityName=Nowhere\n"
      "[record 2]\ncityName=Gaza\nzone=Asia/Gaza\n";
  const std::string image = ConfigTest::Image(text);
  const std::vector<ClockRecord> old = OldReading(image);
  ASSERT_EQ(old.size(), 3u);
  EXPECT_STREQ(old[2].cityName, "Gaza");
  const std::string dump =
      DumpConfigurationText(reinterpret_cast<const uint8_t*>(image.data()), image.size());
  EXPECT_NE(dump.find("cityName=Paris\n"), std::string::npos);
  EXPECT_NE(dump.find("zone=Europe/Paris\n"), std::string::npos);
  EXPECT_NE(dump.find("zone=Asia/Gaza\n"), std::string::npos);
  EXPECT_EQ(dump.find("trailing="), std::string::npos);
  EXPECT_EQ(ConfigTest::Image(dump), image);
  // Bytes after the block stay bytes past the records.
  const std::string tailed = image + "xyz";
  const std::string tailDump =
      DumpConfigurationText(reinterpret_cast<const uint8_t*>(tailed.data()), tailed.size());
  EXPECT_NE(tailDump.find("zone=Asia/Gaza\n"), std::string::npos);
  EXPECT_NE(tailDump.find("trailing=78797a\n"), std::string::npos);
  EXPECT_EQ(ConfigTest::Image(tailDump), tailed);
  std::vector<uint8_t> bytes;
  std::string error;
  EXPECT_FALSE(BuildConfigurationFromText("[record 0]\nzone=Europe/ Paris\n", &bytes, &error));
}

// Places and the choice of the sun: the dump shows them in degrees, the build reads them back
// to the same bytes, and a load gives them to their slots. Records without them write no
// field, and the records an old reader takes are the same.
TEST_F(BoundTableTest, PlacesAndTheSunRoundTripThroughTextFileAndLoad) {
  const std::string text =
      "[record 0]\ncityName=Local\n"
      "[record 1]\ncityName=Reykjavik\ncoordinates=64.1466,-21.9426\ndaylight=sun\n"
      "[record 2]\ncityName=Quito\nzone=America/Guayaquil\ncoordinates=-0.22,-78.5125\n"
      "daylight=times\n"
      "[record 3]\ncityName=Plain\n";
  const std::string image = ConfigTest::Image(text);
  const std::string plain = ConfigTest::Image(
      "[record 0]\ncityName=Local\n[record 1]\ncityName=Reykjavik\n"
      "[record 2]\ncityName=Quito\n[record 3]\ncityName=Plain\n");
  EXPECT_EQ(image.compare(0, plain.size(), plain), 0);
  const std::string dump =
      DumpConfigurationText(reinterpret_cast<const uint8_t*>(image.data()), image.size());
  EXPECT_NE(dump.find("coordinates=64.146600,-21.942600\ndaylight=sun\n"), std::string::npos);
  EXPECT_NE(dump.find("zone=America/Guayaquil\ncoordinates=-0.220000,-78.512500\n"
                      "daylight=times\n"),
            std::string::npos);
  EXPECT_EQ(dump.find("trailing="), std::string::npos);
  EXPECT_EQ(dump.find("cityName=Plain\ncoordinates"), std::string::npos);
  EXPECT_EQ(ConfigTest::Image(dump), image);

  const std::string path = dir_.Write("places.dat", image);
  int16_t count = 0;
  ASSERT_EQ(LoadConfiguration(clockTable, MAX_CLOCKS, &count, path.c_str(), CONFIG_MODE_FULL),
            LoadResult::kOk);
  SetClockPlace(7, ClockPlace{1, 1, 1, 1});  // a slot past the clocks keeps nothing
  BindLoadedClocks(clockTable, count);
  EXPECT_TRUE(FollowsSun(1));
  EXPECT_EQ(ClockPlaceOf(1).latitude, 64146600);
  EXPECT_EQ(ClockPlaceOf(1).longitude, -21942600);
  EXPECT_FALSE(FollowsSun(2));
  EXPECT_EQ(ClockPlaceOf(2).known, 1);
  EXPECT_EQ(ClockPlaceOf(2).latitude, -220000);
  EXPECT_EQ(ClockPlaceOf(3).known, 0);
  EXPECT_EQ(ClockPlaceOf(7).known, 0);
  const std::string againPath = dir_.File("again.dat");
  ASSERT_EQ(SaveConfiguration(clockTable, count, againPath.c_str(), true), SaveResult::kOk);
  EXPECT_EQ(TempDir::Read(againPath).substr(CONFIG_COUNT_OFFSET),
            image.substr(CONFIG_COUNT_OFFSET));

  std::vector<uint8_t> bytes;
  std::string error;
  for (const char* bad :
       {"coordinates=91,0", "coordinates=0,180.000001", "coordinates=1.5", "coordinates=1.,2",
        "coordinates=1.1234567,2", "coordinates=a,b", "daylight=night"}) {
    EXPECT_FALSE(
        BuildConfigurationFromText(std::string("[record 0]\n") + bad + "\n", &bytes, &error))
        << bad;
  }
}

// A place field that is out of range or of the wrong size spoils the block as a bad zone
// does: the file loads as one without it.
TEST(ExtensionBlock, DamagedPlacesAreRefused) {
  RecordExtension records[1] = {};
  records[0].place = ClockPlace{1, 1, 78223200, 15626700};
  const std::string block = ExtensionBlock(records, 1);
  RecordExtension out[1];
  size_t used = 0;
  ASSERT_TRUE(ParseExtensionBlock(reinterpret_cast<const uint8_t*>(block.data()), block.size(), out,
                                  1, &used));
  EXPECT_EQ(out[0].place.latitude, 78223200);
  EXPECT_EQ(out[0].place.bySun, 1);
  const size_t field = EXTENSION_MAGIC_SIZE + 6;  // the first field's tag
  struct Damage {
    size_t at;
    uint8_t value;
  } damages[] = {
      {field + 1, 7},     // a place of 7 bytes
      {field + 5, 0x7F},  // a latitude far past the pole
      {field + 12, 2},    // a daylight choice that is neither
  };
  for (const Damage& d : damages) {
    std::string damaged = block;
    damaged[d.at] = static_cast<char>(d.value);
    std::unique_ptr<uint8_t[]> bytes(new uint8_t[damaged.size()]);
    memcpy(bytes.get(), damaged.data(), damaged.size());
    EXPECT_FALSE(ParseExtensionBlock(bytes.get(), damaged.size(), out, 1, &used)) << d.at;
  }
}

}  // namespace
