/*
 * Turns an element set into a label fit for display.
 */
#include "sky/real_object.h"

#include "platform/number_text.h"

namespace sky {

std::string object_name(const ElementSet& set) {
  // A name of spaces alone still counts as one.
  if (!set.name.empty()) return printable_text(set.name);
  return platform::joined({"object ", set.catalogue_number});
}

}  // namespace sky
