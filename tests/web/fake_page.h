// A page on a virtual clock for the browser host: sleeping moves the clock, keys typed
// "at" a time reach the host while it sleeps past that time, frames are counted.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "hosts/web/page.h"
#include "hosts/web/page_host.h"
#include "platform/render.h"

namespace web_test {

struct TimedKey {
  double at_ms = 0;
  std::string key;  // the DOM key value
};

class FakePage final : public web::Page {
 public:
  double now_ms() override {
    ++clock_reads;
    return now_ms_;
  }
  void sleep_ms(double ms) override {
    sleeps_ms.push_back(ms);
    now_ms_ += ms;
    deliver_keys();
  }
  void sleep_ms_or_key(double ms) override {
    sleeps_ms.push_back(ms);
    double wake_ms = now_ms_ + ms;
    for (const TimedKey& k : pending_) wake_ms = std::min(wake_ms, std::max(now_ms_, k.at_ms));
    now_ms_ = wake_ms;
    deliver_keys();
  }
  void show(const platform::Screen& screen, bool cursor) override {
    frame_times_ms.push_back(now_ms_);
    last_frame = platform::render(screen, cursor);
  }
  platform::ClockReading local_clock() override { return {46000, 360000}; }
  std::int32_t utc_offset_s(const platform::ClockReading&) override { return kUtcOffsetS; }
  static constexpr std::int32_t kUtcOffsetS = 3600;
  void show_status(const std::string& text) override { statuses.push_back({now_ms_, text}); }
  void show_phase(platform::ProgramPhase phase) override { phases.push_back(phase); }

  // The program's own work between two host calls.
  void work(double ms) { now_ms_ += ms; }
  void attach(web::PageHost& host) { host_ = &host; }
  void type_at(double at_ms, std::string key) { pending_.push_back({at_ms, std::move(key)}); }

  int clock_reads = 0;
  std::vector<double> sleeps_ms;
  std::vector<double> frame_times_ms;
  platform::RgbImage last_frame;
  struct StatusWrite {
    double at_ms = 0;
    std::string text;
  };
  std::vector<StatusWrite> statuses;
  std::vector<platform::ProgramPhase> phases;

 private:
  void deliver_keys() {
    std::size_t kept = 0;
    for (const TimedKey& k : pending_) {
      if (k.at_ms <= now_ms_ && host_ != nullptr) {
        web::KeyEvent event;
        event.key = k.key;
        host_->key_down(event);
      } else {
        pending_[kept++] = k;
      }
    }
    pending_.resize(kept);
  }

  double now_ms_ = 1000.0;
  web::PageHost* host_ = nullptr;
  std::vector<TimedKey> pending_;
};

}  // namespace web_test
