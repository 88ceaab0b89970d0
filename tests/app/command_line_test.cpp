// horiv as a command: --help, --version, unknown options, and the snapshot without a display.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/app/app_fixture.h"

namespace {

struct Result {
  int exitCode = -1;
  std::string out;
};

// Runs horiv with exactly this environment, stdout into a file of the test directory.
Result RunHoriv(const std::string& dir, std::vector<std::string> args,
                std::vector<std::string> env) {
  args.insert(args.begin(), HORIV_PATH);
  std::vector<char*> argv, envp;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  const std::string outPath = dir + "/stdout.txt";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  Result result;
  pid_t pid;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  std::ifstream in(outPath);
  result.out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return result;
}

class CommandLineTest : public AppTest {
 protected:
  // No display of any kind: only what the program and its sanitizers need.
  std::vector<std::string> BareEnvironment() const {
    std::vector<std::string> env = {"HOME=" + Dir(), "XDG_CACHE_HOME=" + Dir() + "/cache",
                                    "XDG_RUNTIME_DIR=" + Dir(),
                                    "HORIVAN_WININI=" + PathIn("win.ini")};
    for (const char* name : {"LSAN_OPTIONS", "UBSAN_OPTIONS", "PATH"}) {
      if (const char* v = getenv(name)) env.push_back(std::string(name) + "=" + v);
    }
    // Leaks of the programs started are not what these tests check.
    const char* asan = getenv("ASAN_OPTIONS");
    env.push_back(std::string("ASAN_OPTIONS=") + (asan ? asan : "") + ":detect_leaks=0");
    return env;
  }
};

TEST_F(CommandLineTest, VersionHelpAndUnknownOptions) {
  Result version = RunHoriv(Dir(), {"--version"}, BareEnvironment());
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out, std::string("horiv (HORIVAN) ") + HORIV_VERSION + "\n");

  Result help = RunHoriv(Dir(), {"--help"}, BareEnvironment());
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_EQ(help.out.rfind("Usage: horiv [CONFIG]", 0), 0u) << help.out;

  EXPECT_EQ(RunHoriv(Dir(), {"--frobnicate"}, BareEnvironment()).exitCode, 2);
}

TEST_F(CommandLineTest, WithoutADisplayWritesASnapshotAndPrintsItsPath) {
  WriteDefaultConfig({MakeClock("Local", 12, 0, STYLE_ANALOG),
                      MakeClock("Paris", 13, 0, STYLE_DIGITAL | STYLE_24H)},
                     {10, 10, 330, 250});
  Result r = RunHoriv(Dir(), {}, BareEnvironment());
  ASSERT_EQ(r.exitCode, 0);
  const std::string path = Dir() + "/cache/horivan/snapshot.png";
  EXPECT_EQ(r.out, path + "\n");
  const std::vector<uint8_t> png = ReadBytes(path);
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(std::string(png.begin() + 1, png.begin() + 4), "PNG");
}

TEST_F(CommandLineTest, WithoutADisplayAConfigurationThatFailsExitsNonZero) {
  Result r = RunHoriv(Dir(), {}, BareEnvironment());  // no clocks.dat anywhere
  EXPECT_NE(r.exitCode, 0);
  EXPECT_TRUE(r.out.empty());
}

}  // namespace
