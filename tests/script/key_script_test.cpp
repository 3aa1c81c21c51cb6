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
  };
  for (const ErrorCase& c : cases) {
    try {
      parse_key_script(c.script);
      ADD_FAILURE() << "accepted: " << c.script;
    } catch (const KeyScriptError& error) {
      EXPECT_NE(std::string(error.what()).find(c.message_part), std::string::npos)
          << "script: " << c.script << "\nmessage: " << error.what();
    }
  }
}

}  // namespace
}  // namespace script
