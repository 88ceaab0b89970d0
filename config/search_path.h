// The search path for input files. A bare file name is looked for in the User and Global
// Configuration Directories of the WIN.INI section "HORIVAN", then in startDirectory, then
// as given; a name with a folder in it (absolute or relative) is opened as given and nowhere
// else. Only a name with a drive ("C:\...", from another system) searches by its name part.
#pragma once

#include <cstdio>

#include "clocks/clock_record.h"
#include "platform/win.h"

#define PROFILE_SECTION "HORIVAN"
#define PROFILE_USER_DIR_KEY "User Configuration Directory"
#define PROFILE_GLOBAL_DIR_KEY "Global Configuration Directory"
#define PROFILE_NOT_FOUND "not found"
#define CANDIDATE_PATH_SIZE 200

// The folder the program started in (empty when it did not fit), the search's last folder.
extern char startDirectory[START_DIRECTORY_SIZE];

// Files are opened read-only: pass "rb" or "rt" (other modes are passed on unchanged). Only
// regular files open, without blocking on anything else. On failure errno tells why: the
// reason of a file that exists but would not open, else ENOENT.
FILE* OpenConfigFile(const char* fileName, const char* streamMode);
HFILE OpenConfigHandle(const char* fileName, int openMode);
// The path OpenConfigHandle would open for reading fileName, for a caller that opens it
// itself (the picture faces); FALSE, out empty, when no candidate opens or out cannot hold it.
BOOL FindConfigFile(const char* fileName, char* out, int outSize);

// The candidates in search order, for messages and tests; returns how many were written.
int ConfigCandidates(const char* fileName, char out[][CANDIDATE_PATH_SIZE], int maxCount);
// The path a save of fileName writes: the bare default name goes to the User
// Configuration Directory (created when missing) or startDirectory as "clocks.dat".
// FALSE when the path does not fit (for the default name: the search's candidate buffer).
BOOL ConfigSavePath(const char* fileName, char* out, int outSize);
// How a folder key of the profile reads: a folder, none (missing, "not found" or empty once
// expanded), longer than the search takes, or a value that names no folder here (a ~ without
// a home folder, variables the expansion does not understand; said once on standard error,
// with the key). A default file is not saved where the user folder is unusable.
enum class FolderValue { kNotSet, kTooLong, kSet, kUnusable };
// The User Configuration Directory, created when missing (as a save of the default file
// does); kTooLong also when out cannot hold it, and out is then empty.
FolderValue UserConfigDirectory(char* out, int outSize);
// TRUE, with "KEY=VALUE: why" in out, when the User Configuration Directory names no folder
// here, so that a failed save can say where it could not write.
BOOL UserFolderProblem(char* out, int outSize);
