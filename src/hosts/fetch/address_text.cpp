/*
 * Finds the text of an address and passes it through the caller's reader, trying up to three
 * sources in order: a fresh copy, the network, then a copy of whatever age if the network fails.
 * Each source starts with begin(), so the reader judges one text at a time. During a fetch each
 * piece goes to the copy's writer as well as to the reader, and only text the reader accepts in
 * full replaces the copy.
 */
#include "hosts/fetch/address_text.h"

#include <chrono>
#include <cstdlib>

#include "hosts/fetch/address.h"
#include "hosts/fetch/copy_file.h"

namespace fetch {
namespace {

std::optional<std::string> environment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

// Reads the copy through `reader`: false when there is no copy of the address to read, else
// true, with the reader's refusal, if any, in `refusal`.
bool read_through(const std::filesystem::path& path, const std::string& address, TextReader& reader,
                  std::optional<std::string>& refusal) {
  // The reader starts anew before it is known whether the copy can be read. After a false it may
  // hold part of a text, which the next source's begin() clears.
  reader.begin();
  const CopyRead read =
      read_copy(path, address, [&reader](std::string_view piece) { return reader.feed(piece); });
  if (read != CopyRead::read) return false;
  refusal = reader.refusal();
  return true;
}

// A refusal of the copy's text is final and leads to no other source: an object missing from a
// fresh copy gives `taken` false, with the note still saying that a copy was used.
AddressText from_copy(std::optional<std::string> refusal, std::string note) {
  AddressText text;
  text.taken = !refusal;
  if (refusal) text.error = std::move(*refusal);
  text.notes.push_back(std::move(note));
  return text;
}

}  // namespace

Fetching fetching_from_environment(bool refresh) {
  Fetching fetching;
  fetching.refresh = refresh;
  fetching.cache_folder = cache_folder(environment("XDG_CACHE_HOME"), environment("HOME"));
  fetching.limits = limits_from_environment();
  fetching.now_s =
      std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
  return fetching;
}

AddressText read_address(const std::string& address, const Fetching& fetching, TextReader& reader) {
  if (const auto fault = address_fault(address)) return {false, *fault, {}};
  std::optional<std::filesystem::path> copy;
  std::optional<double> age_s;
  if (fetching.cache_folder) {
    copy = *fetching.cache_folder / copy_name(address);
    age_s = copy_age_s(*copy, fetching.now_s);
  }
  // Dereferences age_s, so it may be called only where age_s has been tested.
  const auto fetched_when = [&] {
    return "using the copy of " + address + " fetched " + age_text(*age_s);
  };
  std::optional<std::string> refusal;
  // At 7199 s a copy is still used, at 7200 s it is fetched again. A negative age, from a clock
  // set back, does not count as fresh. The reading comes last in the condition, so a copy that
  // turns out to be another address's falls through to the fetch.
  if (age_s && !fetching.refresh && *age_s >= 0.0 && *age_s < kFreshCopyS &&
      read_through(*copy, address, reader, refusal)) {
    return from_copy(std::move(refusal), fetched_when() + " (--refresh fetches it anew)");
  }

  std::optional<CopyWriter> writer;
  if (fetching.cache_folder) writer.emplace(*fetching.cache_folder, address);
  reader.begin();
  const Got got = http_get(address, fetching.limits, [&](std::string_view piece) {
    if (writer) writer->write(piece);
    return reader.feed(piece);
  });
  if (got.outcome == Got::Outcome::failed) {
    if (writer) writer->discard();
    // The old copy is still whole here, since the writer had only its temporary file. It serves
    // even when --refresh passed it over above.
    if (age_s && read_through(*copy, address, reader, refusal)) {
      return from_copy(std::move(refusal),
                       fetched_when() + ": the address cannot be reached (" + got.reason + ")");
    }
    return {false, "cannot be fetched: " + got.reason, {}};
  }
  refusal = reader.refusal();
  if (refusal) {
    if (writer) writer->discard();
    return {false, std::move(*refusal), {}};
  }
  AddressText text{true, {}, {}};
  if (!writer) {
    text.notes.push_back("no copy of " + address +
                         " is kept: neither XDG_CACHE_HOME nor HOME names a folder for it");
  } else if (!writer->keep()) {
    text.notes.push_back("no copy of " + address + " is kept: " + writer->reason());
  }
  return text;
}

}  // namespace fetch
