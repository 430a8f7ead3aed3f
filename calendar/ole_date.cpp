/*
 * Converts between OLE day counts and calendar days by passing through a count of days from 1
 * January 1970: civilFromOleDate clamps and truncates the OLE value, shifts it by the epoch and
 * splits it into year, month and day; oleDateFromCivil runs the same way back, and dateText
 * formats the clamped result.
 */
#include "calendar/ole_date.h"

#include <cmath>
#include <cstdio>

namespace kirrik {
namespace {

// Day 0 of the OLE form, 30 December 1899, counted from 1 January 1970.
constexpr int64_t kOleEpochInUnixDays = -25569;

// Howard Hinnant's days-from-civil and civil-from-days algorithms over the
// proleptic Gregorian calendar, counting days from 1 January 1970.
int64_t unixDaysFromCivil(int64_t y, int64_t m, int64_t d) {
  // Years are counted from March here, so January and February belong to the year before and a
  // leap day falls at the end of its year.
  y -= m <= 2;
  // Subtracting 399 first makes the truncating division round down for negative years, so era is
  // the 400-year block that holds y.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yearOfEra = y - era * 400;
  const int64_t dayOfYear = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // Subtracting 719468 makes 1 January 1970 day 0 (y 1969, era 4, dayOfEra 135080); 1 March 1970
  // traces to 59.
  return era * 146097 + dayOfEra - 719468;
}

CivilDate civilFromUnixDays(int64_t z) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t dayOfEra = z - era * 146097;
  const int64_t yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const int64_t mp = (5 * dayOfYear + 2) / 153;
  const int64_t day = dayOfYear - (153 * mp + 2) / 5 + 1;
  const int64_t month = mp < 10 ? mp + 3 : mp - 9;
  const int64_t year = yearOfEra + era * 400 + (month <= 2);
  return {static_cast<int32_t>(year), static_cast<int32_t>(month), static_cast<int32_t>(day)};
}

}  // namespace

CivilDate civilFromOleDate(OleDate date) {
  int64_t day = 0;
  // Checked first because every comparison with NaN is false, so NaN would otherwise reach the
  // cast.
  if (std::isnan(date)) {
    day = 0;
  } else if (date <= kFirstOleDay) {
    day = kFirstOleDay;
  } else if (date >= kLastOleDay) {
    day = kLastOleDay;
  } else {
    // trunc goes toward zero, so -1.25 gives day -1, 29 December 1899.
    day = static_cast<int64_t>(std::trunc(date));
  }
  return civilFromUnixDays(day + kOleEpochInUnixDays);
}

OleDate oleDateFromCivil(CivilDate date) {
  return static_cast<OleDate>(unixDaysFromCivil(date.year, date.month, date.day) -
                              kOleEpochInUnixDays);
}

std::string dateText(OleDate date) {
  const CivilDate civil = civilFromOleDate(date);
  char text[24];
  std::snprintf(text, sizeof text, "%d-%02d-%02d", civil.year, civil.month, civil.day);
  return text;
}

}  // namespace kirrik
