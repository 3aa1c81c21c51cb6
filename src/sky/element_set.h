// Element sets: the mean orbit of an object as the catalogues publish it, in two-line sets
// (each set two lines of 69 columns, with or without a name line before them) or in the
// Orbit Mean-Elements Message's CSV, JSON and XML, told apart by what the text holds. The
// text is a user's file: any input gives a set or a one-line message naming the line and
// the fault.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sky/utc_moment.h"

namespace sky {

struct ElementSet {
  // The name line without a leading "0 ", trimmed, or OBJECT_NAME; empty without one.
  std::string name;
  int catalogue_number = 0;
  std::int64_t first_line = 0;  // the line of the text where the set starts, from 1
  int epoch_year = 0;
  double epoch_day_of_year = 0.0;  // 1.0 is 1 January 00:00 UTC
  UtcMoment epoch;
  double bstar_per_earth_radius = 0.0;  // the drag term
  double inclination_deg = 0.0;
  double ascending_node_deg = 0.0;
  double eccentricity = 0.0;
  double argument_of_perigee_deg = 0.0;
  double mean_anomaly_deg = 0.0;
  double mean_motion_rev_per_day = 0.0;
};

// The longest line of two-line sets taken, a name line's padding included; a longer one is
// not element text. OMM values are held to it too.
inline constexpr std::size_t kMaxElementTextLine = 160;

// The chosen set, or the message that says why there is none.
struct PickedElementSet {
  std::optional<ElementSet> set;
  std::string error;
};

namespace omm {
class CsvRows;
class DocumentReader;
}  // namespace omm

// Where the readers of element text hand each set they have read, in the text's order.
class ElementSetSink {
 public:
  virtual void take(const ElementSet& set) = 0;

 protected:
  ElementSetSink() = default;
  ~ElementSetSink() = default;
  ElementSetSink(const ElementSetSink&) = default;
  ElementSetSink& operator=(const ElementSetSink&) = default;
};

// The choice among the sets of a text, which keeps only what it needs: empty for the first
// set; a catalogue number; or a name, case-insensitive, where the whole name wins and
// otherwise a part of it is enough when only one set's name holds it. An object given more
// than once by number or whole name is its set of the latest epoch.
class ElementSetChoice final : public ElementSetSink {
 public:
  explicit ElementSetChoice(std::string_view choice);

  void take(const ElementSet& set) override;
  // The set chosen among those taken, or why there is none.
  PickedElementSet result() const;

 private:
  static constexpr std::size_t kListedMatches = 6;

  std::string choice_;      // trimmed
  std::string choice_key_;  // upper-cased, for names
  std::optional<int> choice_number_;
  std::int64_t sets_read_ = 0;
  std::optional<ElementSet> first_;
  std::optional<ElementSet> by_number_;
  std::optional<ElementSet> by_whole_name_;
  std::optional<ElementSet> by_part_of_name_;
  std::int64_t part_matches_ = 0;
  std::string listed_matches_;
};

// Reads element text in pieces of any size and hands its sets to a sink, so a catalogue of
// any length takes bounded memory. The text's first characters that are not blank tell
// its format: '[' or '{' is OMM in JSON, '<' OMM in XML, a CSV header naming OMM fields
// OMM in CSV, anything else two-line sets. Lines may be split anywhere, a CR LF between two
// pieces too; lines end in LF, CR LF or CR alone; blank lines between sets are skipped. A
// fault anywhere in the text makes it refused whole.
class ElementTextReader {
 public:
  explicit ElementTextReader(ElementSetSink& sink);
  ~ElementTextReader();
  ElementTextReader(const ElementTextReader&) = delete;
  ElementTextReader& operator=(const ElementTextReader&) = delete;

  // False once a fault is found; the rest of the text need not come.
  bool feed(std::string_view text);
  // The text has ended: empty, or the first fault in it as a one-line message.
  std::string finish();

 private:
  // `lines` until the first line that is not blank has ended: CSV or two-line sets.
  enum class Format { undecided, lines, two_line, omm_csv, omm_document };
  enum class Expect { name_or_first, first_after_name, second };

  // The first line that is not blank, as far as it has come, opens a JSON or an XML document;
  // the format is `lines` once it is seen to open none.
  bool starts_document();
  void take_line(std::string_view line);
  void take_element_line(std::string_view line);
  void fail(std::string message);
  void fail_on_line(std::string_view fault);  // "line N: " before it

  ElementSetSink& sink_;
  Format format_ = Format::undecided;

  std::string line_;  // the line being gathered
  bool line_too_long_ = false;
  bool after_cr_ = false;  // the last line ended with a CR: an LF next is part of its end
  // Wide enough for any text: a file of empty lines counts one line a byte.
  std::int64_t line_number_ = 0;
  Expect expect_ = Expect::name_or_first;
  ElementSet pending_;  // the name and the first line of the set being read
  std::int64_t pending_line_1_ = 0;
  std::string error_;

  std::unique_ptr<omm::CsvRows> csv_;
  std::unique_ptr<omm::DocumentReader> document_;
};

// The set a choice picks from a text read in pieces.
class ElementSetPicker {
 public:
  explicit ElementSetPicker(std::string_view choice) : choice_(choice), reader_(choice_) {}
  ElementSetPicker(const ElementSetPicker&) = delete;
  ElementSetPicker& operator=(const ElementSetPicker&) = delete;

  // False once a fault is found; the rest of the text need not come.
  bool feed(std::string_view text) { return reader_.feed(text); }
  PickedElementSet finish();

 private:
  ElementSetChoice choice_;
  ElementTextReader reader_;  // hands its sets to choice_, declared before it
};

// Every object's set, or the message that says why there are none.
struct CollectedElementSets {
  std::vector<ElementSet> sets;
  std::string error;
};

// Every object of a text read in pieces, each once: the set of its catalogue number with the
// latest epoch (the first of those with the same), in the order the objects first appear.
// Given choices, only the objects they pick, each choice as ElementSetPicker's would pick it
// (a choice that picks none is the whole text's fault), with the newest set of the object.
class ElementSetCollector final : private ElementSetSink {
 public:
  explicit ElementSetCollector(std::span<const std::string> choices = {});
  ElementSetCollector(const ElementSetCollector&) = delete;
  ElementSetCollector& operator=(const ElementSetCollector&) = delete;

  // False once a fault is found; the rest of the text need not come.
  bool feed(std::string_view text) { return reader_.feed(text); }
  CollectedElementSets finish();

 private:
  void take(const ElementSet& set) override;

  std::vector<ElementSetChoice> choices_;
  std::vector<ElementSet> sets_;
  std::vector<std::pair<int, std::size_t>> index_;  // catalogue number, place in sets_; sorted
  ElementTextReader reader_;
};

// A user's text as a message, a title or a terminal shows it: each control character (C0, DEL
// and C1, such as the CSI "\xC2\x9B" a terminal would obey) and each byte outside well-formed
// UTF-8 becomes '?'.
std::string printable_text(std::string_view text);

// The whole text at once (a pasted set, a test).
PickedElementSet pick_element_set(std::string_view text, std::string_view choice);
// Every object's newest set of the whole text, as ElementSetCollector finds them.
CollectedElementSets collect_element_sets(std::string_view text);

}  // namespace sky
