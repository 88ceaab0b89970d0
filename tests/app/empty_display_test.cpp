// A display variable that is set but empty names no display: horiv writes its snapshot and
// horiv-render draws offscreen, neither waits for nor aborts on a display that is not there.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "tests/app/app_fixture.h"

namespace {

// The exit code of the program run with exactly this environment, -1 when it did not exit.
int RunProgram(std::vector<std::string> args, std::vector<std::string> env) {
  std::vector<char*> argv, envp;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  int code = -1;
  pid_t pid;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFEXITED(status)) code = WEXITSTATUS(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  return code;
}

class EmptyDisplayTest : public AppTest {
 protected:
  std::vector<std::string> Environment() const {
    std::vector<std::string> env = {"DISPLAY=",
                                    "WAYLAND_DISPLAY=",
                                    "HOME=" + Dir(),
                                    "XDG_CACHE_HOME=" + Dir() + "/cache",
                                    "XDG_RUNTIME_DIR=" + Dir(),
                                    "HORIVAN_WININI=" + PathIn("win.ini"),
                                    "TZ=Europe/London"};
    for (const char* name : {"LSAN_OPTIONS", "UBSAN_OPTIONS", "PATH"}) {
      if (const char* v = getenv(name)) env.push_back(std::string(name) + "=" + v);
    }
    const char* asan = getenv("ASAN_OPTIONS");
    env.push_back(std::string("ASAN_OPTIONS=") + (asan ? asan : "") + ":detect_leaks=0");
    return env;
  }
};

TEST_F(EmptyDisplayTest, ProgramsRunWithoutTheDisplay) {
  WriteDefaultConfig({MakeClock("Local", 12, 0, STYLE_ANALOG)}, {10, 10, 210, 210});
  EXPECT_EQ(RunProgram({HORIV_RENDER_PATH, "--list"}, Environment()), 0);
  EXPECT_EQ(RunProgram({HORIV_PATH}, Environment()), 0);
  EXPECT_GT(ReadBytes(Dir() + "/cache/horivan/snapshot.png").size(), 8u);
}

}  // namespace
