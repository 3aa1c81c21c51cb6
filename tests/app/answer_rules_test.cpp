// The rules that turn typed answers into choices and values.
#include <gtest/gtest.h>

#include "app/launch_menu.h"
#include "app/orbit_questions.h"

namespace app {
namespace {

TEST(MenuChoice, ClampsDefaultsAndRoundsHalvesToEven) {
  struct Case {
    float answer;
    int choice;
  };
  const Case cases[] = {
      {0, 1},    {1, 1},    {9, 8},    {100, 8},  {8.3f, 8},  {0.4f, 0}, {0.5f, 0},
      {1.5f, 2}, {2.5f, 2}, {7.5f, 8}, {6.5f, 6}, {-0.4f, 0}, {-3, 0},   {6.6f, 7},
  };
  for (const Case& c : cases) EXPECT_EQ(menu_choice(c.answer), c.choice) << c.answer;
}

TEST(AltitudeAnswer, LastCharacterChoosesTheUnit) {
  struct Case {
    const char* answer;
    float km;
  };
  const Case cases[] = {
      {"160N", 296.32f},
      {"300", 555.6f},
      {"300K", 300.0f},
      {"100M", 160.9344f},
      {"200 N", 370.4f},
      {"M", 0.0f},
      {"1 60N", 296.32f},
      // An answer ending in KM is in kilometres, blanks before it or not, in any case.
      {"415KM", 415.0f},
      {"415 km", 415.0f},
      {"415 Km", 415.0f},
      {"KM", 0.0f},
      {"415 K M", 667.8777466f},
      {"415KM ", 768.5800171f},
      // The typed number is not rounded to a single before the factor: one rounding.
      {"160.1N", 296.505188f},
      {"325.7M", 524.163330f},
      {"0.3N", 0.5555999875f},
  };
  for (const Case& c : cases) EXPECT_EQ(altitude_answer_km(c.answer), c.km) << c.answer;
}

}  // namespace
}  // namespace app
