/*
 * Checks RetitleGrids, which turns the header row of a stored calculation into column titles for
 * three grids: calculations, streams and trays. The parameterised suite sets the global Lang to
 * each case's interface language, builds a header with Header and compares chosen columns with the
 * expected texts; the fixture restores Lang afterwards. Two plain tests check what component
 * columns beyond the named components are titled. They also check which columns come back untitled
 * when the header has no language flag, unit texts or names.
 */
#include "store/grid_titles.h"

#include <gtest/gtest.h>

#include <span>

#include "engine/shell/lang.h"

namespace vexilor::store {
namespace {

// Builds an InitDataRow that carries only what the titles read: the language flag, the flow and
// concentration unit texts and the component names. RComp positions after the last name keep their
// default empty text.
InitDataRow Header(OptionalInt rLang, std::string flowUnit, std::string concUnit,
                   std::vector<std::string> names) {
  InitDataRow row;
  row.RLang = rLang;
  row.RdimConsum = std::move(flowUnit);
  row.RdimConc = std::move(concUnit);
  for (std::size_t k = 0; k < names.size(); ++k) row.RComp[k] = names[k];
  return row;
}

// Indices of the titles that are unset, in ascending order; for example titles {a, unset, b,
// unset} give {1, 3}.
std::vector<int> HiddenColumns(const ColumnTitles& titles) {
  std::vector<int> hidden;
  for (std::size_t i = 0; i < titles.size(); ++i) {
    if (!titles[i]) hidden.push_back(static_cast<int>(i));
  }
  return hidden;
}

// The columns whose titles the language cases check, in each grid.
constexpr std::size_t kCalculationColumns[] = {0, 6, 8, 12, 16, 29};
// Each array's length must equal the length of the matching expected vector of a case; the check
// lambda asserts this before comparing.
constexpr std::size_t kStreamColumns[] = {0, 3, 4, 5};
constexpr std::size_t kTrayColumns[] = {0, 1, 2, 3, 7, 8, 9};

// A calculation of one language shown under an interface of the other:
// the titles follow the calculation, with its own unit texts and names.
struct LanguageCase {
  const char* Name;
  // Value put into the global Lang for the test body; the cases use 1 for the English interface
  // and 2 for the Russian one.
  std::uint8_t InterfaceLang;
  InitDataRow Current;
  std::vector<std::string> Calculations;  //!< titles of kCalculationColumns
  std::vector<std::string> Streams;       //!< titles of kStreamColumns
  std::vector<std::string> Trays;         //!< titles of kTrayColumns
};

class GridTitlesLanguageTest : public ::testing::TestWithParam<LanguageCase> {
 protected:
  void TearDown() override { Lang = savedLang_; }

 private:
  // Captured when the fixture object is constructed, before the test body changes Lang, so
  // TearDown puts back whatever language was active before the case.
  std::uint8_t savedLang_ = Lang;
};

TEST_P(GridTitlesLanguageTest, TitlesAreInTheLanguageOfTheCalculation) {
  const LanguageCase& c = GetParam();
  // The interface language is set to the other language first, so a pass shows the titles ignore
  // Lang and follow the header's RLang.
  Lang = c.InterfaceLang;
  const GridTitles titles = RetitleGrids(c.Current);

  // Compares only the listed columns. A failed size assertion returns from the lambda alone, so
  // the remaining grids are still checked.
  const auto check = [](const ColumnTitles& grid, std::span<const std::size_t> columns,
                        const std::vector<std::string>& expected, const char* gridName) {
    ASSERT_EQ(columns.size(), expected.size()) << gridName;
    for (std::size_t k = 0; k < columns.size(); ++k)
      EXPECT_EQ(grid.at(columns[k]), expected[k]) << gridName << " column " << columns[k];
  };
  check(titles.Calculations, kCalculationColumns, c.Calculations, "calculations");
  check(titles.Streams, kStreamColumns, c.Streams, "streams");
  check(titles.Trays, kTrayColumns, c.Trays, "trays");
}

// The last argument turns each case's Name into the test's name. The English case has only two
// names, so tray columns 8 and 9 belong to the third component and begin with the separator. Its
// flow unit " kg/sec" has a leading space, which gives the double space in "Consump.,  kg/sec".
INSTANTIATE_TEST_SUITE_P(
    Languages, GridTitlesLanguageTest,
    ::testing::Values(
        LanguageCase{
            "RussianCalculationUnderEnglishInterface",
            1,
            Header(2, "кмоль/ч", "%мольн.", {"Этанол", "Вода", "Метанол"}),
            {"№ Расчета", "Расход греющего пара, кг/ч", "Вид обогрева (пар острый/глухой)",
             "Наименование компонента 1", "Наименование компонента 5",
             "Файл данных для расчета VLE"},
            {"№ Поз. в БД", "Расход, кмоль/ч", "Этанол, содержание в потоке, %мольн.",
             "Вода, содержание в потоке, %мольн."},
            {"№ Тарелки", "Температура, гр.С", "Расход жидкой фазы, кмоль/ч",
             "Расход паровой фазы, кмоль/ч", "Вода, содержание в паре, %мольн.",
             "Метанол, содержание в жидкости, %мольн.", "Метанол, содержание в паре, %мольн."}},
        LanguageCase{
            "EnglishCalculationUnderRussianInterface",
            2,
            Header(1, " kg/sec", "% mass.", {"Ethanol", "Water"}),
            {"Calc Id", "heating steam consump., kg/h", "heating kind (steam live/dead)",
             "Name of component 1", "Name of component 5", "Data file for VLE calculation"},
            {"№ Items in DB", "Consump.,  kg/sec", "Ethanol, contents in a flow, % mass.",
             "Water, contents in a flow, % mass."},
            {"№ of Tray", "Temperature, deg.C", "Fluid phase consump.,  kg/sec",
             "Vapour phase consump.,  kg/sec", "Water, contents in vapour, % mass.",
             ", contents in liquid, % mass.", ", contents in vapour, % mass."}}),
    [](const auto& info) { return std::string(info.param.Name); });

// With two names, the stream column of the fifth component and that component's liquid and vapour
// tray columns still get titles. Each begins with the separator where the name would stand.
TEST(GridTitlesTest, FiveComponentColumnsWithAbsentOnesStartingAtTheSeparator) {
  const GridTitles titles = RetitleGrids(Header(1, "kmol/hr", "% molar", {"Ethanol", "Water"}));

  EXPECT_EQ(titles.Streams[8], ", contents in a flow, % molar");
  EXPECT_EQ(titles.Trays[12], ", contents in liquid, % molar");
  EXPECT_EQ(titles.Trays[13], ", contents in vapour, % molar");
}

// Even a header with no language flag, unit texts or names yields full-width grids. Every column
// that HiddenColumns does not list still gets a title.
TEST(GridTitlesTest, HiddenColumnsAreTheSpareComponentsUnitsAndLinks) {
  const GridTitles titles = RetitleGrids(Header(std::nullopt, "", "", {}));

  ASSERT_EQ(titles.Calculations.size(), 30u);
  ASSERT_EQ(titles.Streams.size(), 12u);
  ASSERT_EQ(titles.Trays.size(), 19u);
  EXPECT_EQ(HiddenColumns(titles.Calculations),
            (std::vector<int>{17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28}));
  EXPECT_EQ(HiddenColumns(titles.Streams), (std::vector<int>{9, 10, 11}));
  EXPECT_EQ(HiddenColumns(titles.Trays), (std::vector<int>{14, 15, 16, 17, 18}));
  EXPECT_EQ(titles.Calculations[1], "Дата");  // an empty language flag reads as Russian
}

}  // namespace
}  // namespace vexilor::store
