// The city name and the date line, centred in the cell in the clock's own font, shrunk to
// fit fifteen sixteenths of the cell's width.
#pragma once

#include "clocks/clock_record.h"
#include "platform/locale_date.h"
#include "platform/win.h"

// Room for a date line in a language whose names take several bytes.
#define DATE_TEXT_SIZE 64

// "Dec 01,2026" (DATE_MDY), "Tue,Dec 01,2026" (DATE_WMDY), else empty; text must hold
// DATE_TEXT_SIZE characters. Under a locale that is not English, the locale's month and
// weekday names in its order ("21. Jun 2026", "So, 21. Jun 2026" in German).
void FormatDate(const ClockRecord& record, char* text);
// The same in the conventions given.
void FormatDateIn(const LocaleDate& locale, const ClockRecord& record, char* text);

// The program may give a clock's date line other words than its date; there is no source
// until it sets one. A source returns false for a clock whose date line is its date.
using DateLineSource = bool (*)(const ClockRecord& record, char* text, size_t size);
void SetDateLineSource(DateLineSource source);
// What the date line of a clock with a date style says: the source's words, else the date.
// text must hold DATE_TEXT_SIZE characters.
void FormatDateLine(const ClockRecord& record, char* text);
// TRUE while the source gives the clock's date line words of its own.
bool DateLineHasWords(const ClockRecord& record);

// The font of a clock with lfWidth 0. Zero font members stand for the defaults -12, 700 and
// "Times New Roman"; the record itself is not changed.
LOGFONT MakeClockLogFont(const ClockRecord& record);

// The factor by which a text of width textWidth is scaled to fit a cell of width cellWidth:
// 1 when it fits under trunc(15 W / 16) or has no width.
double FitScale(int cellWidth, int textWidth);

void DrawLabels(const ClockRecord& record, HDC dc);
// The same with date as the date line's text.
void DrawLabelsWithDate(const ClockRecord& record, HDC dc, const char* date);
