// No two roles of a run share a file, however it is spelled: the run is refused before
// anything is written, or before the snapshot that would overwrite another role's file.
// And a link planted at a snapshot's name is never written through.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "headless/temp_dir.h"
#include "hosts/headless/headless_run.h"
#include "hosts/headless/output_file.h"
#include "hosts/png/png_file.h"
#include "hosts/script/script_file.h"

namespace headless {
namespace {

namespace fs = std::filesystem;

// Reads keys until the script ends, a trace row per key.
int key_reader(platform::Host& host, mission::MissionState& state, control::TrackObserver* observer,
               const sky::ElementSet*) {
  platform::Screen screen;
  // The observer may be null, so both calls are guarded.
  if (observer != nullptr) observer->track_started();
  // The loop has no exit of its own and no return follows it: only an exception from a call inside
  // ends it.
  for (;;) {
    host.read_key(screen);
    if (observer != nullptr) observer->cycle_done(state);
  }
}

// Every file under the folder with what it holds, links as their targets.
std::map<std::string, std::string> contents(const fs::path& dir) {
  std::map<std::string, std::string> found;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    // Indexing adds the entry before its kind is known, so a folder is listed too, with empty
    // text, and a newly made one shows up in a comparison.
    std::string& text = found[entry.path().lexically_relative(dir).string()];
    // Links must be tested first, because is_regular_file follows them: a link to a file would
    // otherwise be listed as a copy of its target.
    if (entry.is_symlink()) {
      text = "-> " + fs::read_symlink(entry.path()).string();
    } else if (entry.is_regular_file()) {
      std::ostringstream bytes;
      bytes << std::ifstream(entry.path(), std::ios::binary).rdbuf();
      text = bytes.str();
    }
  }
  return found;
}

// The key script from --keys when it is given, else this one.
void run_it(const Options& options, const ProgramMain& program) {
  if (!options.keys_path) {
    run_headless_with(options, "a{snap shot}b", program);
    return;
  }
  script::KeyScriptFile keys(options.keys_path);
  // The id comes from the descriptor already open, so it identifies the file really being read,
  // however its path was spelt.
  run_headless_with(options, keys, program, files::file_id(keys.descriptor()));
}

using Make = std::function<void(Options&, const fs::path&)>;

TEST(SharedFiles, TwoRolesOfOneFileAreRefusedBeforeAnythingIsWritten) {
  struct Case {
    const char* what;
    Make make;
    std::vector<std::string> named;
  };
  const Case cases[] = {
      {"trace and state",
       [](Options& o, const fs::path& d) { o.trace_path = o.state_path = d / "x"; },
       {"--trace", "--state"}},
      {"the trace as the final text",
       [](Options& o, const fs::path& d) {
         // This folder doesn't exist yet, so the clash has to be found from the paths alone. The
         // later comparison of contents also shows that the refused run didn't create it.
         o.out_dir = d / "out";
         o.trace_path = d / "out/final.txt";
       },
       {"--trace", "--out"}},
      {"the state as the final picture, spelt with ./",
       [](Options& o, const fs::path& d) {
         // No final.png exists in this folder, so there is no file to compare by identity: the two
         // spellings must be reduced to one path.
         o.out_dir = d / "old";
         o.state_path = d / "./old/final.png";
       },
       {"--state", "--out"}},
      {"the state a link to the trace",
       [](Options& o, const fs::path& d) {
         fs::create_symlink(d / "old/t.csv", d / "link");
         o.trace_path = d / "old/t.csv";
         o.state_path = d / "link";
       },
       {"--trace", "--state"}},
      {"the trace a hard link to the state",
       [](Options& o, const fs::path& d) {
         // A hard link is a second name for the same file, with no link to resolve, so only the
         // file's identity gives the clash away.
         fs::create_hard_link(d / "old/t.csv", d / "hard");
         o.trace_path = d / "hard";
         o.state_path = d / "old/t.csv";
       },
       {"--trace", "--state"}},
      {"the key script as the trace",
       [](Options& o, const fs::path& d) {
         o.keys_path = d / "old/keys";
         o.trace_path = d / "old/../old/keys";
       },
       {"--keys", "--trace"}},
      {"the state a link to a file of no other role",
       [](Options& o, const fs::path& d) {
         // The key script's path isn't set here, so the target has no role in the run; the state
         // is refused just for being a link.
         fs::create_symlink(d / "old/keys", d / "link");
         o.state_path = d / "link";
       },
       {"--state", "symbolic link"}},
      {"the trace a dangling link",
       [](Options& o, const fs::path& d) {
         // Opening this path for writing would create the link's target, a file nobody named.
         fs::create_symlink(d / "nowhere", d / "link");
         o.trace_path = d / "link";
       },
       {"--trace", "symbolic link"}},
      {"the passes file as the trace",
       [](Options& o, const fs::path& d) { o.trace_path = o.passes_path = d / "old/t.csv"; },
       {"--trace", "--passes"}},
      {"the passes file as the final text",
       [](Options& o, const fs::path& d) {
         o.out_dir = d / "old";
         o.passes_path = d / "old/./final.txt";
       },
       {"--passes", "--out"}},
      {"the passes file a link to the key script",
       [](Options& o, const fs::path& d) {
         fs::create_symlink(d / "old/keys", d / "link");
         o.keys_path = d / "old/keys";
         o.passes_path = d / "link";
       },
       {"--keys", "--passes"}},
      {"the passes file a dangling link",
       [](Options& o, const fs::path& d) {
         fs::create_symlink(d / "nowhere", d / "link");
         o.passes_path = d / "link";
       },
       {"--passes", "symbolic link"}},
      {"the element file as the trace",
       [](Options& o, const fs::path& d) {
         // The file holds no element set, yet the message must name the two options that clash,
         // not complain of the contents.
         o.elements_path = d / "old/t.csv";
         o.trace_path = d / "old/t.csv";
       },
       {"--elements", "--trace"}},
      {"the key script as the final text",
       [](Options& o, const fs::path& d) {
         // The run would replace its own script with the final screen's text.
         o.keys_path = d / "old/final.txt";
         o.out_dir = d / "old";
       },
       {"--keys", "--out"}},
  };
  // Each case gets a fresh folder, since several make a link of the same name.
  for (const Case& c : cases) {
    headless_test::TempDir dir;
    fs::create_directory(dir.path() / "old");
    std::ofstream(dir.path() / "old/t.csv") << "an earlier trace";
    std::ofstream(dir.path() / "old/keys") << "hi\n";
    std::ofstream(dir.path() / "old/final.txt") << "hi\n";
    Options options;
    c.make(options, dir.path());
    // Taken after the case has made its links, so that any difference later is the run's doing.
    const auto before = contents(dir.path());
    bool ran = false;
    try {
      run_it(options, [&ran](platform::Host&, mission::MissionState&, control::TrackObserver*,
                             const sky::ElementSet*) {
        // Stays false only if the refusal comes before the program is started at all.
        ran = true;
        return 0;
      });
      ADD_FAILURE() << c.what << ": the run went ahead";
    } catch (const HeadlessError& error) {
      // Either both clashing options must be named, or the one option and the reason.
      for (const std::string& option : c.named) {
        EXPECT_NE(std::string(error.what()).find(option), std::string::npos)
            << c.what << ": " << error.what();
      }
    }
    EXPECT_FALSE(ran) << c.what;
    EXPECT_EQ(contents(dir.path()), before) << c.what;
  }
}

// Snapshot names come with the script, so their files are checked as each is written.
TEST(SharedFiles, ASnapshotOverAnotherRolesFileIsRefused) {
  struct Case {
    const char* what;
    Make make;
    const char* kept;  // the file the snapshot would have replaced
    // How the kept file must still begin. For the trace and the passes file this is the header the
    // run itself wrote; for the other two it is the text put there beforehand.
    std::string starts;
  };
  const Case cases[] = {
      {"the trace", [](Options& o, const fs::path& d) { o.trace_path = d / "shot.txt"; },
       "shot.txt", "run,cycle,"},
      {"the key script", [](Options& o, const fs::path& d) { o.keys_path = d / "shot.png"; },
       "shot.png", "a{snap shot}b"},
      {"the passes file", [](Options& o, const fs::path& d) { o.passes_path = d / "shot.txt"; },
       "shot.txt", "observer_lat_deg,"},
      {"the element file",
       [](Options& o, const fs::path& d) {
         // The temporary stream closes at the end of this statement, so the set is on disk before
         // the run reads it.
         std::ofstream(d / "shot.txt")
             << "1 25544U 98067A   08264.51782528 -.00002182  00000-0 -11606-4 0  2927\n"
                "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.72125391563537\n";
         o.elements_path = d / "shot.txt";
         o.now = platform::ClockReading{39712, 0};  // 2008-09-21, a day after its epoch
       },
       "shot.txt", "1 25544U"},
  };
  for (const Case& c : cases) {
    headless_test::TempDir dir;
    // This is the key script in the case that reads it from a file, with the same keys as the
    // built-in script, so each case reaches the same snapshot.
    std::ofstream(dir.path() / "shot.png") << "a{snap shot}b";
    Options options;
    // Snapshots go straight into the test's folder, where shot.txt and shot.png meet the files the
    // cases name.
    options.out_dir = dir.path();
    c.make(options, dir.path());
    try {
      run_it(options, key_reader);
      ADD_FAILURE() << c.what << ": the snapshot was written";
    } catch (const HeadlessError& error) {
      // The message must point at the request in the script that caused the clash.
      EXPECT_NE(std::string(error.what()).find("{snap shot}"), std::string::npos) << error.what();
    }
    // If the file were gone, the index would give empty text, which fails the check as well.
    EXPECT_TRUE(contents(dir.path())[c.kept].starts_with(c.starts)) << c.what;
  }
}

TEST(SharedFiles, ALinkAtASnapshotsNameIsNotWrittenThrough) {
  // A snapshot is written as a text and a picture, so each name gets a link in a run of its own.
  for (const char* file : {"shot.txt", "shot.png"}) {
    headless_test::TempDir dir;
    fs::create_directory(dir.path() / "out");
    // The target doesn't exist, so a write through the link would show by creating it.
    fs::create_symlink(dir.path() / "victim", dir.path() / "out" / file);
    Options options;
    options.out_dir = dir.path() / "out";
    try {
      run_headless_with(options, "{snap shot}", key_reader);
      ADD_FAILURE() << file << ": written through the link";
    } catch (const std::runtime_error& error) {
      // The text and the picture have different error types, so the common base is caught and
      // either type is accepted.
      EXPECT_TRUE(dynamic_cast<const WriteError*>(&error) ||
                  dynamic_cast<const png::PngError*>(&error));
      EXPECT_NE(std::string(error.what()).find("symbolic link"), std::string::npos) << error.what();
    }
    EXPECT_FALSE(fs::exists(dir.path() / "victim")) << file;
  }
}

}  // namespace
}  // namespace headless
