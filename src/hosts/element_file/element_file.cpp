/*
 * Turns the text of --elements into one object's start with the file's sets beside it, or into a
 * plain list of sets. names_address() chooses the route: a file is fed piece by piece straight to
 * a picker or a collector, while an address goes through fetch::read_address(), which drives a
 * TextReader by begin(), feed() and refusal(), perhaps for several sources in turn. picked() and
 * collected() have a value only after refusal(), so the address routes test `taken` before they
 * use them. On both routes a message begins with the file or the address it is about.
 */
#include "hosts/element_file/element_file.h"

#include <optional>
#include <utility>
#include <vector>

#include "hosts/fetch/address.h"
#include "hosts/fetch/address_text.h"
#include "hosts/files/streamed_file.h"
#include "sky/element_set.h"

namespace element_file {
namespace {

// The picker, and beside it every object's set for the passes page, from one read.
class PickerAndSets {
 public:
  explicit PickerAndSets(std::string_view choice) : picker_(choice) {}

  // The same readers take the same text: the collector fails only where the picker does.
  bool feed(std::string_view piece) {
    const bool picking = picker_.feed(piece);
    // The piece the picker stops at does not reach the collector, so the two have read the same
    // text only as long as feed() returns true.
    if (picking) collector_.feed(piece);
    return picking;
  }
  sky::PickedElementSet picked() { return picker_.finish(); }
  std::vector<sky::ElementSet> sets() { return std::move(collector_.finish().sets); }

 private:
  sky::ElementSetPicker picker_;
  sky::ElementSetCollector collector_;
};

// The picker and its sets, anew for each source of an address's text.
class PickerReader : public fetch::TextReader {
 public:
  explicit PickerReader(std::string_view choice) : choice_(choice) {}

  void begin() override {
    // emplace() destroys the reading before it: half of a copy, or of a fetch that failed, must
    // not run on into the next source's text.
    reading_.emplace(choice_);
    picked_.reset();
  }
  bool feed(std::string_view piece) override { return reading_->feed(piece); }
  std::optional<std::string> refusal() override {
    // The verdict needs the finished text, so the picker is finished here and its result kept for
    // picked(), which would otherwise dereference an empty optional.
    picked_ = reading_->picked();
    if (picked_->set) return std::nullopt;
    return picked_->error;
  }
  const sky::PickedElementSet& picked() const { return *picked_; }
  std::vector<sky::ElementSet> sets() { return reading_->sets(); }

 private:
  // A copy of its own, since begin() may need the choice again for another source.
  std::string choice_;
  std::optional<PickerAndSets> reading_;
  std::optional<sky::PickedElementSet> picked_;
};

// The collector, anew for each source of an address's text.
class CollectorReader : public fetch::TextReader {
 public:
  explicit CollectorReader(std::span<const std::string> choices) : choices_(choices) {}

  void begin() override {
    collector_.emplace(choices_);
    collected_.reset();
  }
  bool feed(std::string_view piece) override { return collector_->feed(piece); }
  std::optional<std::string> refusal() override {
    collected_ = collector_->finish();
    if (collected_->error.empty()) return std::nullopt;
    return collected_->error;
  }
  sky::CollectedElementSets& collected() { return *collected_; }

 private:
  // Only borrowed: the caller's strings must outlive the reader, as each begin() builds a
  // collector from them.
  std::span<const std::string> choices_;
  std::optional<sky::ElementSetCollector> collector_;
  std::optional<sky::CollectedElementSets> collected_;
};

ElementsRead from_address(const std::string& address, bool refresh, std::string_view choice,
                          const std::function<sky::UtcMoment()>& moment) {
  // Shown as a terminal can show it: the address is the user's text.
  const std::string named = "--elements " + sky::printable_text(address) + ": ";
  PickerReader reader(choice);
  fetch::AddressText text =
      fetch::read_address(address, fetch::fetching_from_environment(refresh), reader);
  ElementsRead read;
  // Taken over before `taken` is looked at, so that a refused text still tells which copy it came
  // from.
  for (std::string& note : text.notes) read.notes.push_back(sky::printable_text(note));
  // Return before reader.picked(): an address with a fault is turned down before begin(), and the
  // reader then holds no result at all.
  if (!text.taken) {
    read.start = elements::refused(named + sky::printable_text(text.error));
    return read;
  }
  read.start = elements::object_start(reader.picked(), moment());
  // A set that was picked can still be refused by object_start(), for its eccentricity for
  // example. The prefix goes in only then, because an error that is not empty means there is no
  // start.
  if (!read.start.error.empty()) read.start.error.insert(0, named);
  read.file_sets = reader.sets();
  return read;
}

ElementsRead from_file(const std::filesystem::path& path, std::string_view choice,
                       const std::function<sky::UtcMoment()>& moment) {
  PickerAndSets reading(choice);
  const files::StreamedFile read = files::read_in_pieces(
      path, [&reading](std::string_view piece) { return reading.feed(piece); });
  const std::string named = "--elements " + path.string() + ": ";
  // The outcome is settled before the picker is finished: a message about the file itself must not
  // be hidden by one about text that never came.
  switch (read.outcome) {
    case files::StreamedFile::Outcome::missing:
      return {elements::refused(named + "no such file"), {}, {}};
    case files::StreamedFile::Outcome::refused:
      return {elements::refused(named + "cannot be read: " + read.reason), {}, {}};
    case files::StreamedFile::Outcome::read:
      break;
  }
  // A picker without a set needs no branch of its own: object_start() passes its message on as the
  // start's error.
  ElementsRead result{elements::object_start(reading.picked(), moment()), {}, reading.sets()};
  if (!result.start.error.empty()) result.start.error.insert(0, named);
  return result;
}

}  // namespace

ElementSetsRead read_element_sets(const std::filesystem::path& file_or_address,
                                  std::span<const std::string> choices) {
  ElementSetsRead read;
  if (names_address(file_or_address)) {
    const std::string& address = file_or_address.native();
    const std::string named = "--elements " + sky::printable_text(address) + ": ";
    CollectorReader reader(choices);
    // No refresh is asked for, so a copy less than two hours old answers without the network.
    fetch::AddressText text =
        fetch::read_address(address, fetch::fetching_from_environment(false), reader);
    for (std::string& note : text.notes) read.notes.push_back(sky::printable_text(note));
    if (!text.taken) {
      read.error = named + sky::printable_text(text.error);
      return read;
    }
    // An error of the collector cannot get this far: refusal() has made it text.error, with
    // `taken` false. The file route below has no reader and tests the error itself.
    read.sets = std::move(reader.collected().sets);
    return read;
  }
  sky::ElementSetCollector collector(choices);
  const files::StreamedFile streamed = files::read_in_pieces(
      file_or_address, [&collector](std::string_view piece) { return collector.feed(piece); });
  const std::string named = "--elements " + sky::printable_text(file_or_address.string()) + ": ";
  switch (streamed.outcome) {
    case files::StreamedFile::Outcome::missing:
      read.error = named + "no such file";
      return read;
    case files::StreamedFile::Outcome::refused:
      read.error = named + "cannot be read: " + streamed.reason;
      return read;
    case files::StreamedFile::Outcome::read:
      break;
  }
  sky::CollectedElementSets collected = collector.finish();
  if (!collected.error.empty()) {
    read.error = named + sky::printable_text(collected.error);
    return read;
  }
  read.sets = std::move(collected.sets);
  return read;
}

bool names_address(const std::filesystem::path& file_or_address) {
  return fetch::is_address(file_or_address.native());
}

ElementsRead read_elements(const std::filesystem::path& file_or_address, bool refresh,
                           std::string_view choice, const std::function<sky::UtcMoment()>& moment) {
  if (names_address(file_or_address)) {
    return from_address(file_or_address.native(), refresh, choice, moment);
  }
  return from_file(file_or_address, choice, moment);
}

}  // namespace element_file
