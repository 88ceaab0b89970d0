#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "platform/win.h"
#include "temp_dir.h"

namespace {

bool WaitForFile(const std::string& path) {
  for (int i = 0; i < 500; ++i) {
    if (std::filesystem::exists(path)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

TEST(WinExec, TheRestOfTheLineIsOneArgument) {
  TempDir dir;
  const std::string target = dir.File("a name with  blanks; and $(no shell)");
  EXPECT_EQ(WinExec(("touch " + target).c_str(), SW_SHOW), 33u);
  EXPECT_TRUE(WaitForFile(target));
}

TEST(WinExec, MissingProgramsGiveFileNotFound) {
  EXPECT_EQ(WinExec("horiv-no-such-program-here x", SW_SHOW), 2u);
  EXPECT_EQ(WinExec("/no/such/dir/prog", SW_SHOW), 2u);
  EXPECT_EQ(WinExec("", SW_SHOW), 2u);
  EXPECT_EQ(WinExec(nullptr, SW_SHOW), 2u);
  // The test program has no horiv beside it.
  EXPECT_EQ(WinExec("HORIV.EXE clocks.dat", SW_SHOW), 2u);
}

// The variable reaches the new program alone, in place of a value this program has, and
// this program's environment stays as it was.
TEST(WinExec, WithAVariableSetsItForTheNewProgramAlone) {
  TempDir dir;
  const std::string out = dir.File("seen");
  const std::string script = dir.File("record");
  std::ofstream(script)
      << "#!/bin/sh\nprintf %s \"$HORIV_EXEC_TEST\" > \"$1.tmp\"\nmv \"$1.tmp\" \"$1\"\n";
  chmod(script.c_str(), 0755);
  setenv("HORIV_EXEC_TEST", "parent", 1);
  EXPECT_EQ(
      WinExecWithVariable((script + " " + out).c_str(), SW_SHOW, "HORIV_EXEC_TEST", "child a=b"),
      33u);
  ASSERT_TRUE(WaitForFile(out));
  std::ifstream in(out);
  std::string seen((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(seen, "child a=b");
  EXPECT_STREQ(getenv("HORIV_EXEC_TEST"), "parent");
  unsetenv("HORIV_EXEC_TEST");
  for (const char* bad : {"", "A=B"}) {
    EXPECT_EQ(WinExecWithVariable("true", SW_SHOW, bad, "x"), 2u) << bad;
  }
  EXPECT_EQ(WinExecWithVariable("true", SW_SHOW, nullptr, "x"), 2u);
}

// WinExec, the profile and help look beside the running program: its folder, not its path.
TEST(ExecutableDirectory, IsTheFolderThatHoldsTheRunningProgram) {
  namespace fs = std::filesystem;
  const std::string dir = ExecutableDirectory();
  ASSERT_FALSE(dir.empty());
  EXPECT_EQ(dir.front(), '/');
  EXPECT_TRUE(fs::is_directory(dir));
  EXPECT_TRUE(fs::equivalent(fs::path(dir) / program_invocation_short_name, "/proc/self/exe"));
}

TEST(HasPreviousInstance, OnlyTheFirstCopyIsAlone) {
  TempDir dir;
  setenv("XDG_RUNTIME_DIR", dir.path().c_str(), 1);
  const char* name = "horiv-instance-test";
  // Each copy is a process of its own: the first stays until told to end.
  int toFirst[2], fromFirst[2];
  ASSERT_EQ(pipe(toFirst), 0);
  ASSERT_EQ(pipe(fromFirst), 0);
  const pid_t first = fork();
  ASSERT_GE(first, 0);
  if (first == 0) {
    const char alone = HasPreviousInstance(name) ? 'n' : 'y';
    if (write(fromFirst[1], &alone, 1) != 1) _exit(2);
    char go;
    if (read(toFirst[0], &go, 1) != 1) _exit(2);
    _exit(0);
  }
  char alone = 0;
  ASSERT_EQ(read(fromFirst[0], &alone, 1), 1);
  EXPECT_EQ(alone, 'y');
  const pid_t second = fork();
  ASSERT_GE(second, 0);
  if (second == 0) _exit(HasPreviousInstance(name) ? 1 : 0);
  int status = 0;
  waitpid(second, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << "the second copy saw no first";
  ASSERT_EQ(write(toFirst[1], "x", 1), 1);
  waitpid(first, &status, 0);
  for (int fd : {toFirst[0], toFirst[1], fromFirst[0], fromFirst[1]}) close(fd);
  unsetenv("XDG_RUNTIME_DIR");
}

}  // namespace
