// A real object a track started from: its element set and the SGP4 model made from it, kept
// for the track's life beside the mission state, whose faithful fields know nothing of it.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "sky/element_set.h"
#include "sky/sgp4.h"

namespace sky {

struct RealObject {
  explicit RealObject(const ElementSet& elements, std::vector<ElementSet> file = {})
      : set(elements), model(set), file_sets(std::move(file)) {}

  ElementSet set;
  Sgp4 model;  // made from `set`, declared after it
  // Every object's set of the file (or text, or address) `set` was chosen from, itself
  // among them; empty when none was given.
  std::vector<ElementSet> file_sets;
};

// The set's name, or "object 25544" for a set without a name line. It goes to a terminal, a
// title and a page: its control characters are shown as "?", not obeyed.
std::string object_name(const ElementSet& set);

}  // namespace sky
