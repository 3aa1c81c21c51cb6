// The element file the window and the runner are given (--elements FILE [--object WHAT]):
// read in pieces through the picker, so a whole catalogue costs a piece's memory. An
// address in its place (http:// or https://) is fetched, or taken from the user's copy of
// it, and read through the same picker.
#pragma once

#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "hosts/elements/object_start.h"
#include "sky/element_set.h"
#include "sky/utc_moment.h"

namespace element_file {

struct ElementsRead {
  elements::ObjectStart start;
  // Lines for standard error ahead of the object's, with or without a start: the copy of
  // an address used, and how old it is, or a copy that could not be kept.
  std::vector<std::string> notes;
  // Every object's newest set of the same text, for the passes page; none with a message.
  std::vector<sky::ElementSet> file_sets;
};

// --elements as given: a file, or an address (fetched even when the copy is fresh with
// `refresh`). The start is for the moment `moment` gives once the text is read, which for
// an address may take a while. A message names the file or the address.
ElementsRead read_elements(const std::filesystem::path& file_or_address, bool refresh,
                           std::string_view choice, const std::function<sky::UtcMoment()>& moment);

// Every object's set (or those `choices` pick) of --elements as given, for znq41-passes,
// through the same readers and with the same notes.
struct ElementSetsRead {
  std::vector<sky::ElementSet> sets;  // none when `error` is not empty
  std::string error;                  // a one-line message naming the file or the address
  std::vector<std::string> notes;
};
ElementSetsRead read_element_sets(const std::filesystem::path& file_or_address,
                                  std::span<const std::string> choices);

// Whether --elements names an address rather than a file.
bool names_address(const std::filesystem::path& file_or_address);

}  // namespace element_file
