// Every object's passes over one place, worked out in threads: each object's list stands
// alone, so the objects are shared out among the threads a few at a time, each thread keeps
// its own rows, and the rows are sorted once all are in. The rows are the same for any
// number of threads.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "sky/element_set.h"
#include "sky/passes.h"
#include "sky/utc_moment.h"

namespace passes {

// The columns of the object, then the runner's --passes columns.
std::string catalogue_csv_header();

struct CatalogueQuery {
  sky::PassQuery query;  // span_min the whole span, which may be longer than one list's
  sky::UtcMoment from;
  bool visible_only = false;
};

struct CataloguePasses {
  // A CSV row per pass, each ended by LF: by the rise's moment, a pass whose rise is not
  // found (up since before the span's reach) first, then by the highest point's moment,
  // then in the objects' order.
  std::string rows;
  // A line for each object SGP4 gives no position at the start, in the objects' order.
  std::vector<std::string> left_out;
};

// `threads` at least 1; no more are started than there are objects.
CataloguePasses catalogue_passes(std::span<const sky::ElementSet> sets, const CatalogueQuery& query,
                                 unsigned threads);

}  // namespace passes
