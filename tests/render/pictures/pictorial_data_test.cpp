/*
 * Checks how PictorialDataFromRun turns a finished run into the numbers the pictures draw, along
 * with the helpers beside it. The hand-filled ethanol-water run yields seven profile rows of ten
 * stages each, and their values are compared after unit conversion. Title lists are compared whole
 * in both languages, and CheckPictureComponentCount is tried on both sides of its limit of four.
 */
#include "render/pictures/pictorial_data.h"

#include <gtest/gtest.h>

#include "render/pictures/sample_pictures.h"

namespace vexilor::render {
namespace {

TEST(PictorialDataFromRunTest, ConvertsTheSolutionIntoDrawingUnits) {
  const PictorialData data = PictorialDataFromRun(testing::EthanolWaterRun(), 1);
  EXPECT_EQ(data.CompCount, 2);
  EXPECT_EQ(data.N, 8);
  EXPECT_EQ(data.FeedTrays, std::vector<int>{3});
  EXPECT_EQ(data.CatchTrays, std::vector<int>{9});
  // Two components give seven rows: temperature, liquid flow, vapour flow, then a liquid and a
  // vapour row per component. The ten columns are the still, the eight trays and the reflux stage,
  // that is N + 2.
  ASSERT_EQ(data.ProfileMatrix.size(), 7u);
  for (const auto& row : data.ProfileMatrix) ASSERT_EQ(row.size(), 10u);

  // Reduced temperature back to deg C; molar flows per hour; percent.
  EXPECT_NEAR(data.ProfileMatrix[0][0], 100.0, 1e-12);
  EXPECT_NEAR(data.ProfileMatrix[0][9], 78.2, 1e-12);
  // The run stores 130/3600 kmol per second at the still, and molar units scale it back to 130 per
  // hour.
  EXPECT_NEAR(data.ProfileMatrix[1][0], 130.0, 1e-12);
  EXPECT_NEAR(data.ProfileMatrix[2][4], 71.3, 1e-12);
  EXPECT_NEAR(data.ProfileMatrix[3][9], 84.0, 1e-12);  // ethanol in the liquid
  EXPECT_NEAR(data.ProfileMatrix[4][0], 3.0, 1e-12);   // ethanol in the vapour
  // Water fractions are one minus ethanol: 1 - 0.84 = 0.16, which shows as 16 percent.
  EXPECT_NEAR(data.ProfileMatrix[5][9], 16.0, 1e-12);  // water in the liquid
  EXPECT_NEAR(data.ProfileMatrix[6][0], 97.0, 1e-12);  // water in the vapour
}

TEST(PictorialDataFromRunTest, MassUnitsKeepTheFlowsPerSecond) {
  FinishedRun run = testing::EthanolWaterRun();
  run.UnitsKind = Units::Mass;
  const PictorialData data = PictorialDataFromRun(run, 1);
  // Unlike the molar case, the stored per-second value passes through without scaling.
  EXPECT_NEAR(data.ProfileMatrix[1][0], 130.0 / 3600, 1e-15);
}

TEST(PictorialDataFromRunTest, TitlesInBothLanguages) {
  // The language argument selects the run's component names and units as well as the wording of
  // the titles.
  const PictorialData english = PictorialDataFromRun(testing::EthanolWaterRun(1), 1);
  const std::vector<QString> expectedEnglish{"Boiling temperature of a mix, deg.c",
                                             "flow of liquid phase,kmol/hr",
                                             "flow of vapour phase,kmol/hr",
                                             "Density of component  Ethanol,  % molar",
                                             "Density of component  Water,  % molar",
                                             "in a fluid",
                                             "in a vapour",
                                             "",
                                             ""};
  // With two components the last two titles stay empty, and the double spaces around the component
  // name belong to the expected text.
  EXPECT_EQ(english.PlotTitles, expectedEnglish);

  const PictorialData russian = PictorialDataFromRun(testing::EthanolWaterRun(2), 2);
  const std::vector<QString> expectedRussian{
      QString::fromUtf8("Температура кипения смеси, град.c"),
      QString::fromUtf8("Расход жидкой фазы,кмоль/ч"),
      QString::fromUtf8("Расход паровой фазы,кмоль/ч"),
      QString::fromUtf8("Концентрация компонента  Этанол,  %мольн."),
      QString::fromUtf8("Концентрация компонента  Вода,  %мольн."),
      QString::fromUtf8("в жидкости"),
      QString::fromUtf8("в паре"),
      "",
      ""};
  EXPECT_EQ(russian.PlotTitles, expectedRussian);
}

TEST(PlotTitlesTest, StoredRussianHeadingsHaveASpaceBeforeTheComma) {
  const std::vector<QString> names{QString::fromUtf8("Метанол")};
  // The unit passes through unchanged, so the Russian heading ends in an English unit; only
  // language 2 with the stored-calculation style adds the space before the comma.
  EXPECT_EQ(MakePlotTitles(2, names, "", "% mass.", HeadingStyle::StoredCalculation)[3],
            QString::fromUtf8("Концентрация компонента  Метанол ,  % mass."));
  EXPECT_EQ(MakePlotTitles(1, names, "", "% mass.", HeadingStyle::StoredCalculation)[3],
            QString::fromUtf8("Density of component  Метанол,  % mass."));
}

TEST(PictureComponentCountTest, MoreThanFourComponentsAreRefusedInTheUsersLanguage) {
  // Four is the largest count accepted, and the refusal message carries the count in the language
  // given as the second argument.
  EXPECT_NO_THROW(CheckPictureComponentCount(4, 1));
  try {
    CheckPictureComponentCount(5, 1);
    // This is reached only if nothing was thrown; an exception of another type would escape the
    // catch and fail the test as well.
    FAIL() << "five components accepted";
  } catch (const PictureError& error) {
    EXPECT_STREQ(error.what(),
                 "The calculation holds 5 components; the pictorial form can show four at most.");
  }
  try {
    CheckPictureComponentCount(7, 2);
    FAIL() << "seven components accepted";
  } catch (const PictureError& error) {
    EXPECT_STREQ(error.what(),
                 "Расчет содержит 7 компонентов; графическая форма может показать не более "
                 "четырех.");
  }
}

}  // namespace
}  // namespace vexilor::render
