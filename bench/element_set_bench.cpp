// Finding one object in a catalogue of 30,000 element sets, given in 64 KiB pieces as a host
// reads a file: by a name near its end, and by number; as two-line sets, and as OMM in CSV,
// JSON and XML, the same elements written as the catalogues write them.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "sky/element_set.h"

namespace {

// The numbers run from 10000 to 39999, so each fills exactly the five digits that a two-line set
// has for it. A count above 90,000 would give six digits and push every later column one place to
// the right.
constexpr int kCatalogueSets = 30000;
// Pieces are cut by size alone, so a piece can end in the middle of a line, a number or a tag, and
// the picker has to carry the rest over to the next feed.
constexpr std::size_t kPiece = 64 * 1024;

// Digits count as their value, a minus sign as 1 and every other character as 0: "-11606-4" gives
// 1+1+1+6+0+6+1+4 = 20, so 0. The line is passed without its last column, which this result then
// fills.
int checksum(const std::string& line) {
  int sum = 0;
  for (char c : line) sum += c >= '0' && c <= '9' ? c - '0' : c == '-';
  return sum % 10;
}

std::string two_line_catalogue() {
  std::string text;
  char line[80];
  for (int i = 0; i < kCatalogueSets; ++i) {
    const int number = 10000 + i;
    // The name is padded with blanks, while the benchmark asks for it without them and in lower
    // case. The pick succeeds only if the match disregards both.
    text += "OBJECT " + std::to_string(number) + "              \n";
    // The template stops at column 68 and the checksum is appended as column 69. %03d keeps the
    // day three digits wide, so the columns after it stay in place; the day runs from 1 to 365 and
    // then starts again.
    std::snprintf(line, sizeof line,
                  "1 %05dU 98067A   24%03d.51782528 -.00002182  00000-0 -11606-4 0  292", number,
                  1 + i % 365);
    text += std::string(line) + std::to_string(checksum(line)) + "\n";
    std::snprintf(line, sizeof line,
                  "2 %05d  51.6416 %03d.4627 0006703 130.5360 325.0288 15.7212539156353", number,
                  i % 360);
    text += std::string(line) + std::to_string(checksum(line)) + "\n";
  }
  return text;
}

// The epoch of the two-line sets' day, 2024 being a leap year.
std::string epoch_of_day(int day) {
  // The day must lie between 1 and 366, as a larger one would run past the end of this table. Day
  // 60 loses January's 31 and leaves 29, which is not more than February's 29, so the result is
  // 2024-02-29. The fixed time of day is the two-line sets' fraction: 0.51782528 of 86,400 s is
  // 12:25:40.104192.
  static constexpr int kMonthDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int month = 0;
  while (day > kMonthDays[month]) day -= kMonthDays[month++];
  char text[40];
  std::snprintf(text, sizeof text, "2024-%02d-%02dT12:25:40.104192", month + 1, day);
  return text;
}

// The main public catalogue's CSV: its header, then a row for each object.
std::string csv_catalogue() {
  std::string text =
      "OBJECT_NAME,OBJECT_ID,EPOCH,MEAN_MOTION,ECCENTRICITY,INCLINATION,RA_OF_ASC_NODE,"
      "ARG_OF_PERICENTER,MEAN_ANOMALY,EPHEMERIS_TYPE,CLASSIFICATION_TYPE,NORAD_CAT_ID,"
      "ELEMENT_SET_NO,REV_AT_EPOCH,BSTAR,MEAN_MOTION_DOT,MEAN_MOTION_DDOT\r\n";
  char row[300];
  for (int i = 0; i < kCatalogueSets; ++i) {
    const int number = 10000 + i;
    // The values must follow the header's order, since only their position ties them to a name.
    // The number is given twice, in the name and in NORAD_CAT_ID, so a pick by either finds the
    // same object.
    std::snprintf(row, sizeof row,
                  "OBJECT %d,1998-067A,%s,15.72125391,.0006703,51.6416,%d.4627,130.5360,325.0288,"
                  "0,U,%d,999,56353,-.11606E-4,-.00002182,0\r\n",
                  number, epoch_of_day(1 + i % 365).c_str(), i % 360, number);
    text += row;
  }
  return text;
}

// Its JSON: one list of objects on one line, the values numbers where they are numbers.
std::string json_catalogue() {
  std::string text = "[";
  char object[600];
  for (int i = 0; i < kCatalogueSets; ++i) {
    const int number = 10000 + i;
    // The comma goes before each object except the first, as JSON allows none after the last. JSON
    // also wants a digit before the decimal point, hence 0.0006703 here and .0006703 in the CSV.
    std::snprintf(object, sizeof object,
                  "%s{\"OBJECT_NAME\":\"OBJECT %d\",\"OBJECT_ID\":\"1998-067A\",\"EPOCH\":\"%s\","
                  "\"MEAN_MOTION\":15.72125391,\"ECCENTRICITY\":0.0006703,\"INCLINATION\":51.6416,"
                  "\"RA_OF_ASC_NODE\":%d.4627,\"ARG_OF_PERICENTER\":130.536,"
                  "\"MEAN_ANOMALY\":325.0288,\"EPHEMERIS_TYPE\":0,\"CLASSIFICATION_TYPE\":\"U\","
                  "\"NORAD_CAT_ID\":%d,\"ELEMENT_SET_NO\":999,\"REV_AT_EPOCH\":56353,"
                  "\"BSTAR\":-1.1606e-5,\"MEAN_MOTION_DOT\":-2.182e-5,\"MEAN_MOTION_DDOT\":0}",
                  i == 0 ? "" : ",", number, epoch_of_day(1 + i % 365).c_str(), i % 360, number);
    text += object;
  }
  return text + "]";
}

// Its XML: an ndm of one omm for each object.
std::string xml_catalogue() {
  std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ndm>\n";
  // snprintf cuts a longer message short without failing, which would lose the closing tags, so a
  // longer template needs a larger buffer.
  char message[1200];
  for (int i = 0; i < kCatalogueSets; ++i) {
    const int number = 10000 + i;
    std::snprintf(
        message, sizeof message,
        "<omm id=\"CCSDS_OMM_VERS\" version=\"2.0\"><header><CREATION_DATE/><ORIGINATOR/>"
        "</header><body><segment><metadata><OBJECT_NAME>OBJECT %d</OBJECT_NAME><OBJECT_ID>"
        "1998-067A</OBJECT_ID><CENTER_NAME>EARTH</CENTER_NAME><REF_FRAME>TEME</REF_FRAME>"
        "<TIME_SYSTEM>UTC</TIME_SYSTEM><MEAN_ELEMENT_THEORY>SGP4</MEAN_ELEMENT_THEORY></metadata>"
        "<data><meanElements><EPOCH>%s</EPOCH><MEAN_MOTION>15.72125391</MEAN_MOTION>"
        "<ECCENTRICITY>.0006703</ECCENTRICITY><INCLINATION>51.6416</INCLINATION>"
        "<RA_OF_ASC_NODE>%d.4627</RA_OF_ASC_NODE><ARG_OF_PERICENTER>130.5360</ARG_OF_PERICENTER>"
        "<MEAN_ANOMALY>325.0288</MEAN_ANOMALY></meanElements><tleParameters>"
        "<EPHEMERIS_TYPE>0</EPHEMERIS_TYPE><CLASSIFICATION_TYPE>U</CLASSIFICATION_TYPE>"
        "<NORAD_CAT_ID>%d</NORAD_CAT_ID><ELEMENT_SET_NO>999</ELEMENT_SET_NO>"
        "<REV_AT_EPOCH>56353</REV_AT_EPOCH><BSTAR>-.11606E-4</BSTAR>"
        "<MEAN_MOTION_DOT>-.00002182</MEAN_MOTION_DOT><MEAN_MOTION_DDOT>0</MEAN_MOTION_DDOT>"
        "</tleParameters></data></segment></body></omm>\n",
        number, epoch_of_day(1 + i % 365).c_str(), i % 360, number);
    text += message;
  }
  return text + "</ndm>\n";
}

void pick_from_catalogue(benchmark::State& bench, const std::string& text, const char* choice) {
  // Each round starts with a new picker and feeds it the whole text, even after the wanted set has
  // gone by; substr shortens the last piece to what is left.
  for (auto _ : bench) {
    sky::ElementSetPicker picker(choice);
    for (std::size_t at = 0; at < text.size(); at += kPiece) {
      picker.feed(std::string_view(text).substr(at, kPiece));
    }
    const sky::PickedElementSet picked = picker.finish();
    if (!picked.set) bench.SkipWithError(picked.error.c_str());
    benchmark::DoNotOptimize(picked.set);
  }
  // The formats need very different numbers of bytes for one object, so the byte rate shows the
  // reading speed apart from the size of the text.
  bench.SetBytesProcessed(static_cast<std::int64_t>(bench.iterations()) *
                          static_cast<std::int64_t>(text.size()));
}

// Object 39998 is the last but one (i = 29,998). The catalogue is built as an argument, before the
// timed loop starts, so its cost stays out of the result.
void BM_ElementSetByNameIn30000(benchmark::State& bench) {
  pick_from_catalogue(bench, two_line_catalogue(), "object 39998");
}
void BM_ElementSetByNumberIn30000(benchmark::State& bench) {
  pick_from_catalogue(bench, two_line_catalogue(), "39998");
}
void BM_ElementSetOmmCsvByNameIn30000(benchmark::State& bench) {
  pick_from_catalogue(bench, csv_catalogue(), "object 39998");
}
void BM_ElementSetOmmCsvByNumberIn30000(benchmark::State& bench) {
  pick_from_catalogue(bench, csv_catalogue(), "39998");
}
void BM_ElementSetOmmJsonByNameIn30000(benchmark::State& bench) {
  pick_from_catalogue(bench, json_catalogue(), "object 39998");
}
void BM_ElementSetOmmJsonByNumberIn30000(benchmark::State& bench) {
  pick_from_catalogue(bench, json_catalogue(), "39998");
}
void BM_ElementSetOmmXmlByNumberIn30000(benchmark::State& bench) {
  pick_from_catalogue(bench, xml_catalogue(), "39998");
}

BENCHMARK(BM_ElementSetByNameIn30000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ElementSetByNumberIn30000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ElementSetOmmCsvByNameIn30000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ElementSetOmmCsvByNumberIn30000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ElementSetOmmJsonByNameIn30000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ElementSetOmmJsonByNumberIn30000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ElementSetOmmXmlByNumberIn30000)->Unit(benchmark::kMillisecond);

}  // namespace
