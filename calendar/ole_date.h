#pragma once
// The one calendar: dates as a day count from 30 December 1899, the form
// that Windows' OLE Automation dates use and the ranking stores, to and from
// calendar days. The clock (platform/) tells today's date with
// oleDateFromCivil; the ranking (scores/) stores whole days and shows them.
#include <cstdint>
#include <string>

namespace kirrik {

// A day count from 30 December 1899 (day 0); a fraction would be the time of
// day, which the ranking never stores.
using OleDate = double;

struct CivilDate {
  int32_t year;
  int32_t month;  // 1 to 12
  int32_t day;    // 1 to 31
};

// The first and last days an OLE date can name: 1 January 100 and
// 31 December 9999.
inline constexpr int32_t kFirstOleDay = -657434;
inline constexpr int32_t kLastOleDay = 2958465;

// The calendar day of an OLE date (proleptic Gregorian calendar). The whole
// part counts (the fraction is the time of that day, also below zero, as in
// the OLE form), days outside 100 to 9999 are clamped to those years' ends,
// and a value that is not a number counts as day 0, so that whatever a
// damaged file holds yields a date that can be shown.
CivilDate civilFromOleDate(OleDate date);

// The day count of a calendar day; the inverse of civilFromOleDate.
OleDate oleDateFromCivil(CivilDate date);

// "1899-12-30": the year in decimal, month and day as two digits.
std::string dateText(OleDate date);

}  // namespace kirrik
