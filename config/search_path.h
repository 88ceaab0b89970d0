// The search path for input files: the User and Global Configuration Directories of the
// WIN.INI section "HORIVAN", then startDirectory, then the name as given.
#pragma once

#include <cstdio>

#include "platform/win.h"

#define PROFILE_SECTION "HORIVAN"
#define PROFILE_USER_DIR_KEY "User Configuration Directory"
#define PROFILE_GLOBAL_DIR_KEY "Global Configuration Directory"
#define PROFILE_NOT_FOUND "not found"
#define CANDIDATE_PATH_SIZE 200

// Files are opened read-only: pass "rb" or "rt" (other modes are passed on unchanged).
FILE* OpenConfigFile(const char* fileName, const char* streamMode);
HFILE OpenConfigHandle(const char* fileName, int openMode);

// The candidates in search order, for messages and tests; returns how many were written.
int ConfigCandidates(const char* fileName, char out[][CANDIDATE_PATH_SIZE], int maxCount);
// The path a save of fileName writes: the bare default name goes to the User
// Configuration Directory (created when missing) or startDirectory as "clocks.dat".
// FALSE when the path does not fit (for the default name: the search's candidate buffer).
BOOL ConfigSavePath(const char* fileName, char* out, int outSize);
