#include "hosts/passes/catalogue_passes.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <limits>
#include <optional>
#include <thread>
#include <tuple>

#include "hosts/pass_csv/pass_csv.h"
#include "platform/clock.h"
#include "sky/real_object.h"
#include "sky/real_passes.h"
#include "sky/sgp4.h"

namespace passes {
namespace {

// Objects a thread takes at a time: few enough that the threads end together, enough that
// they seldom meet at the counter.
constexpr std::size_t kObjectsPerTake = 4;
constexpr double kNoRise = -std::numeric_limits<double>::infinity();

struct Row {
  double rise_days;     // kNoRise for a pass whose rise is not found
  double highest_days;  // the serial days of the highest point
  std::size_t object;
  std::string text;
};

bool row_before(const Row& a, const Row& b) {
  return std::tie(a.rise_days, a.highest_days, a.object) <
         std::tie(b.rise_days, b.highest_days, b.object);
}

double days_at(sky::UtcMoment from, double minute) {
  return from.serial_days + minute / platform::kMinutesPerDay;
}

std::string object_columns(const sky::ElementSet& set) {
  return pass_csv::csv_field(set.name) + "," + std::to_string(set.catalogue_number) + ",";
}

// One object's rows, and its line when it is left out. A span longer than one list's reach
// is listed a reach at a time: each list after the first leaves out the passes the list
// before it has (those rising before its last pass had set), and the list ends where the
// object decays or its list was cut short.
void object_rows(const sky::ElementSet& set, std::size_t object, const CatalogueQuery& query,
                 std::vector<Row>& rows, std::optional<std::string>& left_out) {
  const sky::Sgp4 model(set);
  const std::string columns = object_columns(set);
  double done_min = 0;
  double last_set_days = kNoRise;
  for (bool first = true; done_min < query.query.span_min; first = false) {
    const sky::UtcMoment at{days_at(query.from, done_min)};
    sky::PassQuery window = query.query;
    window.span_min = std::min(sky::kMaxPassSpanMin, query.query.span_min - done_min);
    const sky::PassList list = sky::find_real_passes(model, at, window);
    if (first && list.outlook == sky::PassOutlook::no_orbit) {
      const sky::Sgp4Fault fault = model.at(at).fault;
      const std::string name = set.name.empty() ? sky::object_name(set)
                                                : sky::object_name(set) + " (" +
                                                      std::to_string(set.catalogue_number) + ")";
      left_out =
          name + ": " +
          std::string(fault != sky::Sgp4Fault::none ? sky::sgp4_fault_text(fault) : "no orbit") +
          " at the start: left out";
      return;
    }
    for (const sky::Pass& pass : list.passes) {
      const double rise_days = pass.rise ? days_at(at, pass.rise->minute) : kNoRise;
      if (!first && rise_days <= last_set_days) continue;  // the list before has it
      last_set_days =
          pass.set ? days_at(at, pass.set->minute) : std::numeric_limits<double>::infinity();
      if (query.visible_only && !pass.visible) continue;
      rows.push_back(
          {rise_days, days_at(at, pass.highest.minute), object,
           columns +
               pass_csv::pass_csv_row(query.query, pass, pass_csv::pass_utc_texts(at, pass),
                                      pass_csv::PassSource{&set}) +
               '\n'});
    }
    if (list.decayed_min || list.cut_min) return;
    done_min += window.span_min;
  }
}

}  // namespace

std::string catalogue_csv_header() {
  return "object,catalogue_number," + std::string(pass_csv::kPassCsvHeader);
}

CataloguePasses catalogue_passes(std::span<const sky::ElementSet> sets, const CatalogueQuery& query,
                                 unsigned threads) {
  const std::size_t count = std::max<std::size_t>(1, std::min<std::size_t>(threads, sets.size()));
  std::vector<std::vector<Row>> rows_of_thread(count);
  std::vector<std::optional<std::string>> left_out(sets.size());
  std::vector<std::exception_ptr> faults(count);
  std::atomic<std::size_t> next{0};
  const auto work = [&](std::size_t thread) {
    try {
      for (;;) {
        const std::size_t begin = next.fetch_add(kObjectsPerTake);
        if (begin >= sets.size()) return;
        const std::size_t end = std::min(sets.size(), begin + kObjectsPerTake);
        for (std::size_t i = begin; i < end; ++i) {
          object_rows(sets[i], i, query, rows_of_thread[thread], left_out[i]);
        }
      }
    } catch (...) {
      faults[thread] = std::current_exception();
      next = sets.size();  // the others stop at their next take
    }
  };
  {
    std::vector<std::jthread> workers;
    workers.reserve(count - 1);
    for (std::size_t thread = 1; thread < count; ++thread) workers.emplace_back(work, thread);
    work(0);
  }  // joined
  for (const std::exception_ptr& fault : faults) {
    if (fault) std::rethrow_exception(fault);
  }

  std::vector<Row> rows;
  for (std::vector<Row>& own : rows_of_thread) {
    std::move(own.begin(), own.end(), std::back_inserter(rows));
  }
  std::sort(rows.begin(), rows.end(), row_before);
  CataloguePasses result;
  for (const Row& row : rows) result.rows += row.text;
  for (std::optional<std::string>& line : left_out) {
    if (line) result.left_out.push_back(std::move(*line));
  }
  return result;
}

}  // namespace passes
