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
      {"160N", 296.32f}, {"300", 555.6f}, {"300K", 300.0f},   {"100M", 160.9344f},
      {"200 N", 370.4f}, {"M", 0.0f},     {"1 60N", 296.32f},
  };
  for (const Case& c : cases) EXPECT_EQ(altitude_answer_km(c.answer), c.km) << c.answer;
}

}  // namespace
}  // namespace app
