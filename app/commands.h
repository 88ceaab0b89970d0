// The command identifiers of the menu "TEVARO" and the handlers behind them.
#pragma once

#include "app/app_state.h"
#include "clocks/clock_record.h"
#include "config/config_file.h"
#include "platform/win.h"

#define CMD_FILE_NEW 10
#define CMD_FILE_OPEN 11
#define CMD_FILE_SAVE 12
#define CMD_FILE_SAVE_AS 13
#define CMD_FILE_EXIT 15
#define CMD_EDIT_DELETE 32
#define CMD_EDIT_COPY 33
#define CMD_APPLY_COLOR_TO_ALL 34
#define CMD_APPLY_FONT_TO_ALL 35
#define CMD_EDIT_ADD 36
#define CMD_CHANGE_FONT 37
#define CMD_EDIT_UNDO 38
#define CMD_EDIT_REDO 39
#define CMD_CHANGE_CITY 52
#define CMD_LOCAL_TIME_ZONE 58
#define CMD_COLOR_DAY 61
#define CMD_COLOR_NIGHT 62
#define CMD_COLOR_TICK 63
#define CMD_COLOR_POINTER 64
#define CMD_COLOR_TEXT 65
#define CMD_HELP_PROCEDURES 72
#define CMD_HELP_ABOUT 75
#define CMD_HELP_CONTENTS 79
// The Clock Style popup, in its order.
#define CMD_STYLE_ANALOG 81
#define CMD_STYLE_DIGITAL_12H 82
#define CMD_STYLE_DIGITAL_24H 83
#define CMD_STYLE_WORLD_12H 84
#define CMD_STYLE_WORLD_24H 85
#define CMD_STYLE_PICTURE_12H 86
#define CMD_STYLE_PICTURE_24H 87
#define CMD_STYLE_FIRST CMD_STYLE_ANALOG
#define CMD_STYLE_LAST CMD_STYLE_PICTURE_24H
#define CMD_DATE_MDY 101
#define CMD_DATE_WMDY 102
#define CMD_DATE_NONE 103

#define HELP_FILE_NAME "horiv.hlp"
#define HELP_PROCEDURES_CONTEXT 256

LRESULT WNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
BOOL DLGBOXPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Runs one command of the menu; an identifier outside the table does nothing.
void RunCommand(WPARAM id);

// The two redraw conventions of the command handlers.
void RedrawSelectedCell();
void RedrawSelectedCellOn(HDC dc);
void FullRepaint();
// A modal dialog through a procedure instance for appInstance, owned by mainWindow.
int OpenModalDialog(LPCSTR templateName, DLGPROC proc);

// Selection and editing. Cell 0 of the grid shows the GMT clock of slot 50, rebuilt from
// slot 0 at every refresh; every other cell shows the clock of its own slot.
inline int SlotOfCell(int cell) { return cell == LOCAL_SLOT ? GMT_SLOT : cell; }
inline int CellOfSlot(int slot) { return slot == GMT_SLOT ? LOCAL_SLOT : slot; }
BOOL HitTestClocks(const ClockRecord* table, int count, int x, int y, int* slotOut);
// Marks the clock of slot (slot 0 meaning the GMT clock of cell 0, slot 50), taking the
// mark off the clock selected before, and enables the selection commands: what every way of
// choosing a clock ends in.
void SelectClock(int slot);
// Takes the mark off the selected clock and greys the selection commands.
void DeselectClock();
// WM_LBUTTONDOWN: selects the clock under the point, or deselects it when it was selected.
void ClickClock(int x, int y);
void AddClock();
void DeleteClock();
void CopyClock();
void ChangeCityAndDst();
void ApplyColorToAll();
void ApplyFontToAll();
// Turns the selection off when selectedClock names no clock of the configuration any more.
void DropSelectionOutsideConfiguration();

// WM_KEYDOWN on the clock wall: the arrows, Home and End choose a clock, Enter changes the
// selected clock's city and Delete deletes it. FALSE for any other key.
BOOL ClockKeyDown(WPARAM virtualKey);

// Menu state.
void EnableSelectionCommands();
void GreySelectionCommands();
// Marks the selected clock's style and date line in their popups (no mark without a
// selection).
void MarkSelectedLook();

// File commands. SaveWithReport returns SaveConfiguration's result after its message.
SaveResult SaveWithReport(const ClockRecord* table, int count, const char* path);
// The file the clocks of mainWindow came from (Open and Save As set it; start-up may, once
// the window exists): Save As starts in its folder.
void RememberCurrentFile(const char* path);
void FileNew();
void FileOpen();
void FileSave();
void FileSaveAs();
void FileExit();

// Appearance commands.
// The style word that a Clock Style command (81 to 87) sets.
void SetClockStyle(int id);
void SetUserPictureStyle(int id);
void SetDateStyle(int id);
void ChangeClockColour(int id);
void ChangeClockFont();

// Help and About.
void ShowHelpContents();
void ShowHelpProcedures();
void ShowAbout();
