// kernel part of the Windows-style layer: the profile, file handles, memory blocks,
// program start, the current directory and the PC's local clock.
#pragma once

#include <cstdio>
#include <string>

#include "platform/win_types.h"

// _lopen modes and share flags.
#define OF_READ 0x0000
#define OF_WRITE 0x0001
#define OF_READWRITE 0x0002
#define OF_SHARE_COMPAT 0x0000
#define OF_SHARE_EXCLUSIVE 0x0010
#define OF_SHARE_DENY_WRITE 0x0020
#define OF_SHARE_DENY_READ 0x0030
#define OF_SHARE_DENY_NONE 0x0040
#define HFILE_ERROR ((HFILE)-1)

// Memory flags.
#define LMEM_FIXED 0x0000
#define LMEM_MOVEABLE 0x0002
#define LMEM_ZEROINIT 0x0040
#define LHND (LMEM_MOVEABLE | LMEM_ZEROINIT)
#define LPTR (LMEM_FIXED | LMEM_ZEROINIT)
#define GMEM_FIXED 0x0000
#define GMEM_MOVEABLE 0x0002
#define GMEM_ZEROINIT 0x0040
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)
#define GPTR (GMEM_FIXED | GMEM_ZEROINIT)

// Profile (WIN.INI). The file is $HORIVAN_WININI, else ${XDG_CONFIG_HOME:-~/.config}/horivan/
// win.ini, else the installed ../share/horivan/win.ini beside the executable's folder, else
// the win.ini the build writes into the build tree. Section and key match without regard to
// case; blanks around keys and values and one pair of quotes around a value are dropped;
// lines starting with ';' are comments. Returns the number of characters copied into buf,
// terminator excluded; values are cut to size - 1 characters.
int GetProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultText, LPSTR buf, int size);
// Sets key of section (a null value removes it) in the user's profile, $HORIVAN_WININI or the
// one under ${XDG_CONFIG_HOME:-~/.config}/horivan/, made from the profile read until then when
// it does not exist yet. FALSE when the file cannot be written.
BOOL WriteProfileString(LPCSTR section, LPCSTR key, LPCSTR value);
// The profile file GetProfileString reads now (empty when there is none); for messages.
int GetProfilePath(LPSTR buf, int size);
// What identifies a file's contents: device, inode, size and modification time (ns), and a
// generation that moves each time the layer looked at the file anew after a change was
// signalled (a rewrite within the clock's resolution may leave size and time as they were).
// exists is FALSE, the rest 0, when the path names no regular file (links followed).
struct FILESTAMP {
  BOOL exists;
  uint64_t device;
  uint64_t inode;
  int64_t size;
  int64_t modified;
  DWORD generation;
};
// Fills stamp for path; TRUE when the file exists. Answered from memory while nothing changed
// in the file's folder, so a drawing may call it every time at no cost to the disk.
BOOL GetFileStamp(LPCSTR path, FILESTAMP* stamp);
BOOL SameFileStamp(const FILESTAMP* a, const FILESTAMP* b);
// Stamps looked up between these calls share one reading of the changes the system reported,
// taken at the first lookup: a drawing that asks about many files asks the kernel once, and a
// change made while it draws shows at the next drawing. Calls nest.
void BeginFileStampBatch();
void EndFileStampBatch();
// Creates dir and its missing parents with mode 0700; TRUE when it exists afterwards.
BOOL EnsureUserDirectory(LPCSTR dir);

// File handles over POSIX. Paths may use '\' or '/'; when the exact name does not exist,
// a unique case-insensitive match in the same directory is used.
HFILE _lopen(LPCSTR path, int mode);
HFILE _lcreat(LPCSTR path, int attribute);  // creates or truncates, read and write
LONG _llseek(HFILE file, LONG offset, int origin);
LONG _hread(HFILE file, void* buffer, LONG count);
LONG _hwrite(HFILE file, const void* buffer, LONG count);
UINT _lread(HFILE file, void* buffer, UINT count);
HFILE _lclose(HFILE file);

// Opens path as fopen does, but only a regular file (links followed): a FIFO, device or
// folder is refused at once without blocking on it. nullptr on failure, errno set (EINVAL
// for a file that is not regular). The layer's own opens by path go through it.
FILE* OpenRegularFile(LPCSTR path, LPCSTR mode);
// The same for a descriptor: open(2) flags and mode; -1 on failure, errno set.
int OpenRegularDescriptor(LPCSTR path, int flags, unsigned mode);

// Saves size bytes as the file at path so that a failed save leaves the old file whole: an
// unnamed temporary file in the target's folder (a named one where the file system makes
// none), flushed to disk, then put in place of the target. A symbolic link, dangling or not,
// is saved through to the file it names, except a link that another user made in a sticky
// folder everyone may write (as /tmp), which the system's own rule would not follow either.
// When the folder refuses the temporary file or its rename over the target (a read-only or a
// sticky folder) but the file exists and is writable, the file is rewritten in place. A new
// file gets the mode the umask leaves, a replaced one keeps its mode.
// Temporary files of this target's name pattern whose writer is gone (a killed save) are
// removed first, whatever their age. A target that is not a regular file or not writable is
// refused.
// 0 success, 1 cannot create or replace (nothing changed), 2 not all written (the old file is
// whole unless it was rewritten in place), SAVE_FOREIGN_LINK (nothing changed).
#define SAVE_FOREIGN_LINK 3
int SaveFileSafely(LPCSTR path, const void* data, DWORD size);
// The same with the contents of the regular file source as the data.
int CopyFileSafely(LPCSTR source, LPCSTR path);

// Resolves a program path to the name that exists on disk (separators become '/', a unique
// case-insensitive match replaces a missing exact name). FALSE when out cannot hold it.
BOOL ResolveFilePath(LPCSTR path, LPSTR out, int outSize);

// Local and global memory. Handles are small numbers; a bad handle is refused.
HLOCAL LocalAlloc(UINT flags, UINT bytes);
HLOCAL LocalFree(HLOCAL mem);  // NULL on success, else the handle
void* LocalLock(HLOCAL mem);
BOOL LocalUnlock(HLOCAL mem);
HGLOBAL GlobalAlloc(UINT flags, DWORD bytes);
HGLOBAL GlobalFree(HGLOBAL mem);  // NULL on success, else the handle
void* GlobalLock(HGLOBAL mem);
BOOL GlobalUnlock(HGLOBAL mem);

// Procedure instances: on this layer the procedure itself.
FARPROC MakeProcInstance(FARPROC proc, HINSTANCE instance);
void FreeProcInstance(FARPROC proc);

// Starts a program with an argument vector, never through a shell. The first word is the
// program ("horiv.exe" in any case is our own horiv beside the running executable, other
// names are looked up on PATH); the rest of the line is one argument. 33 on success,
// 2 when the program is missing.
UINT WinExec(LPCSTR cmdLine, UINT showCommand);
// WinExec with the variable name set to value in the new program's environment alone; 2
// for a name that is empty or holds '='.
UINT WinExecWithVariable(LPCSTR cmdLine, UINT showCommand, LPCSTR name, LPCSTR value);
// TRUE when another copy of the program named programName runs for this user. The first
// call takes a shared lock under $XDG_RUNTIME_DIR (or /tmp) held until the process ends.
BOOL HasPreviousInstance(LPCSTR programName);

// The current directory (POSIX form). Returns the length written, or the size needed
// (terminator included) when buf is too small, or 0 on failure.
DWORD GetCurrentDirectory(DWORD size, LPSTR buf);
BOOL SetCurrentDirectory(LPCSTR path);
// Drives do not exist here: the current drive is always C (0 = A, 2 = C).
int GetCurrentDrive();
// The folder of the running executable (from /proc/self/exe), empty when unknown: where the
// program finds its own programs, profile and help.
std::string ExecutableDirectory();
// The user's home folder: $HOME when it is an absolute path, else the home the password
// database gives when it is an existing folder other than the root; empty when there is none.
std::string HomeDirectory();

// The PC's local date and time. One source for the whole program: the system clock,
// unless a test or horiv-render has set an override.
struct SYSTEMTIME {
  WORD wYear;
  WORD wMonth;      // 1 = January
  WORD wDayOfWeek;  // 0 = Sunday
  WORD wDay;
  WORD wHour;
  WORD wMinute;
  WORD wSecond;
  WORD wMilliseconds;
};
void GetLocalTime(SYSTEMTIME* time);
// The same moment as seconds since 1970 of the local date and time, no zone applied.
DWORD GetLocalTimeSeconds();
// From now on the PC clock reads these local seconds (since 1970, no zone applied).
void SetLocalTimeOverride(DWORD localSeconds);
// Moves the override by seconds (negative goes back); sets it from the system clock first
// when no override is set.
void AdvanceLocalTimeOverride(LONG seconds);
// One reading of the PC clock: its local date and time as GetLocalTimeSeconds gives them, the
// moment itself (seconds since 1970 UTC) and the C library's offset east of UTC and daylight
// saving flag there. Inside the PC's repeated hour only the moment and the flag tell which of
// the two readings this is.
struct PcClockReading {
  DWORD localSeconds;
  int64_t utcSeconds;
  LONG offsetSeconds;
  BOOL isDst;
};
void ReadPcClock(PcClockReading* reading);
// From now on the PC clock stands at this moment (seconds since 1970 UTC): its local reading
// is the C library's local time there.
void SetUtcTimeOverride(int64_t utcSeconds);
// "YYYY-MM-DD HH:MM:SS" to local seconds; FALSE for a text that is no valid date and time
// between 1970 and 2106.
BOOL ParseLocalTimeText(LPCSTR text, DWORD* localSeconds);
