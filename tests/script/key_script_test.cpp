/*
 * Checks how key script text becomes a list of events: plain characters turn into keys, and tokens
 * in braces into named keys, waits, cycle gates, snapshots, lock bytes or a stop. Most cases go
 * through the whole-script call, which returns the events or throws an error naming line and
 * column. The rest drive the incremental parser, which appends to the caller's list on each feed
 * and must be told when the input is over. Both routes have to agree, since line, column and any
 * half-read token carry over from one piece to the next.
 */
#include "hosts/script/key_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace script {
namespace {

using platform::char_key;

struct ParseCase {
  std::string script;
  std::vector<ScriptEvent> events;
};

TEST(KeyScript, EveryTokenAndCharacter) {
  // CR LF counts as one Enter, while a lone CR or LF is an Enter of its own, so CR CR LF LF gives
  // three. Waits are held in whole milliseconds: 2.5 becomes 2500, and 0.0015, which is 1.5 ms,
  // becomes 2. A closing brace outside a token is an ordinary key, but an opening one has to be
  // written {lbrace}.
  const std::vector<ParseCase> cases = {
      {"", {}},
      {"a1 ?",
       {key_event(char_key('a')), key_event(char_key('1')), key_event(char_key(' ')),
        key_event(char_key('?'))}},
      {"\t}", {key_event(platform::Key{9, 0}), key_event(char_key('}'))}},
      {"a\nb",
       {key_event(char_key('a')), key_event(platform::kKeyEnter), key_event(char_key('b'))}},
      {"\r\n\r\n", {key_event(platform::kKeyEnter), key_event(platform::kKeyEnter)}},
      {"\r\r\n\n",
       {key_event(platform::kKeyEnter), key_event(platform::kKeyEnter),
        key_event(platform::kKeyEnter)}},
      {"{enter}{up}{down}{left}{right}{bs}{esc}{lbrace}",
       {key_event(platform::kKeyEnter), key_event(platform::kKeyUp), key_event(platform::kKeyDown),
        key_event(platform::kKeyLeft), key_event(platform::kKeyRight),
        key_event(platform::kKeyBackspace), key_event(platform::kKeyEscape),
        key_event(char_key('{'))}},
      {"{wait 2}{wait 2.5}{wait .25}{wait 0.0015}{wait 7.}",
       {wait_event(2000), wait_event(2500), wait_event(250), wait_event(2), wait_event(7000)}},
      {"{cycles 0}{cycles 1440}", {cycles_event(0), cycles_event(1440)}},
      {"{snap menu}{snap Track_2.v-1}", {snap_event("menu"), snap_event("Track_2.v-1")}},
      {"{locks 0x40}{locks 0XfF}{locks 0x0}",
       {locks_event(0x40), locks_event(0xFF), locks_event(0)}},
      {"{stop}x", {stop_event(), key_event(char_key('x'))}},
      {"{ wait  3 }", {wait_event(3000)}},
      {"{wait 1000000000}{cycles 1000000000}",
       {wait_event(kMaxWaitSeconds * 1000), cycles_event(kMaxGateCycles)}},
  };
  for (const ParseCase& c : cases) {
    EXPECT_EQ(parse_key_script(c.script), c.events) << "script: " << c.script;
  }
}

struct ErrorCase {
  std::string script;
  std::string message_part;
};

TEST(KeyScript, BadTokensAreRefusedWithTheirPlace) {
  // A fault is placed at the token's opening brace, with lines and columns counted from 1: in
  // "ab{enter 2}" that is column 3. Token names are case-sensitive. A line end inside a token
  // leaves it unclosed, and CR LF moves the line count on by one, not two.
  const std::vector<ErrorCase> cases = {
      {"{foo}", "column 1: unknown token {foo}"},
      {"{Enter}", "unknown token {Enter}"},
      {"{}", "unknown token {}"},
      {"ab{enter 2}", "column 3: {enter 2} takes no argument"},
      {"{stop now}", "takes no argument"},
      {"{wait}", "{wait}: expected {wait S}"},
      {"{wait -1}", "expected {wait S}"},
      {"{wait 1.2.3}", "expected {wait S}"},
      {"{wait 1e3}", "expected {wait S}"},
      {"{wait .}", "expected {wait S}"},
      {"{cycles 1.5}", "expected {cycles N}"},
      {"{cycles}", "expected {cycles N}"},
      {"{locks 40}", "expected {locks 0xNN}"},
      {"{locks 0x100}", "expected {locks 0xNN}"},
      {"{locks 0xg1}", "expected {locks 0xNN}"},
      {"{locks 0x}", "expected {locks 0xNN}"},
      {"{snap}", "expected {snap NAME}"},
      {"{snap ../up}", "expected {snap NAME}"},
      {"{snap a/b}", "expected {snap NAME}"},
      {"{snap a b}", "expected {snap NAME}"},
      {"ab{", "column 3: '{' without its '}'"},
      {"{enter\n}", "'{' without its '}'"},
      {"ok\n\xC3\xA9", "line 2, column 1: a character outside ASCII"},
      {"\x01", "a control character"},
      {"\x7F", "a control character"},
      {"x\r\ny\r\nz{bad}", "line 3, column 2: unknown token {bad}"},
      // Gates beyond their largest value, however many digits they have.
      {"{wait 1000000000.5}", "column 1: {wait 1000000000.5}: S is at most 1000000000 seconds"},
      {"{wait " + std::string(190, '9') + "}", "S is at most 1000000000 seconds"},
      {"a\nq{cycles 9223372036854775807}{cycles 1}e",
       "line 2, column 2: {cycles 9223372036854775807}: N is at most 1000000000"},
      {"{cycles 1000000001}", "N is at most 1000000000"},
      {"{cycles " + std::string(40, '9') + "}", "N is at most 1000000000"},
      // A token has a length it cannot pass, so an unclosed one is found without the rest.
      {"ab{snap " + std::string(kMaxTokenChars, 'a') + "}",
       "column 3: '{' without its '}' within 200"},
  };
  for (const ErrorCase& c : cases) {
    try {
      parse_key_script(c.script);
      // Reached only when nothing was thrown, so a script that is wrongly accepted fails the test
      // instead of passing unnoticed.
      ADD_FAILURE() << "accepted: " << c.script;
    } catch (const KeyScriptError& error) {
      EXPECT_NE(std::string(error.what()).find(c.message_part), std::string::npos)
          << "script: " << c.script << "\nmessage: " << error.what();
    }
  }
}

// Read in pieces, a script gives the events and faults it gives whole, wherever the pieces
// are cut: inside a token, between CR and LF.
TEST(KeyScriptParser, PiecesGiveWhatTheWholeScriptGives) {
  // Pieces of one to four bytes put the cuts at many different places in the tokens and line ends.
  // The script ends in a bare CR, and finish() takes no event list, so that last Enter has to come
  // out of feed() already.
  const std::string script = "ab\r\n{wait 2.5}{snap one}\r\r\n{ up }x\n{locks 0x40}{stop}\r";
  const std::vector<ScriptEvent> whole = parse_key_script(script);
  for (std::size_t piece = 1; piece <= 4; ++piece) {
    KeyScriptParser parser;
    std::vector<ScriptEvent> events;
    for (std::size_t at = 0; at < script.size(); at += piece) {
      parser.feed(std::string_view(script).substr(at, piece), events);
    }
    parser.finish();
    EXPECT_EQ(events, whole) << "pieces of " << piece;
  }

  KeyScriptParser parser;
  std::vector<ScriptEvent> events;
  parser.feed("x\r", events);
  parser.feed("\ny{wa", events);
  EXPECT_EQ(events.size(), 3u);  // x, Enter, y: the open token waits for its end
  // Finishing inside a token is a fault, yet the parser keeps its state: the feed below completes
  // the same {wait 1}.
  EXPECT_THROW(parser.finish(), KeyScriptError);
  try {
    parser.feed("it 1}{nope}", events);
    ADD_FAILURE() << "accepted {nope}";
  } catch (const KeyScriptError& error) {
    EXPECT_NE(std::string(error.what()).find("line 2, column 10: unknown token {nope}"),
              std::string::npos)
        << error.what();
  }
}

// Columns keep counting along a line of many tokens (its speed is the key-script
// benchmark's business).
TEST(KeyScriptParser, ColumnsCountAlongALongLineOfTokens) {
  std::string line;
  constexpr int kTokens = 20000;
  // Each {esc} is five characters, so 20000 of them fill 100000 columns and the bad token starts
  // at 100001.
  for (int i = 0; i < kTokens; ++i) line += "{esc}";
  line += "{nope}";
  try {
    parse_key_script(line);
    ADD_FAILURE() << "accepted {nope}";
  } catch (const KeyScriptError& error) {
    EXPECT_NE(std::string(error.what()).find("line 1, column 100001: unknown token"),
              std::string::npos)
        << error.what();
  }
}

}  // namespace
}  // namespace script
