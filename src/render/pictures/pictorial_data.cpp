/*
 * Builds the PictorialData that the pictures draw from a finished run. The component and tray
 * counts are checked first, then the run's profiles are copied into one row per plotted quantity,
 * and the plot titles are made in the chosen language. Each text is a TextPair constant picked by
 * lang through PictureText. MakePlotTitles serves both a current run and a stored calculation,
 * which differ only in the separator of the component headings.
 */
#include "render/pictures/pictorial_data.h"

#include "engine/results/finished_run.h"
#include "engine/shell/lang.h"

namespace vexilor::render {

namespace {

constexpr TextPair kBoilingTemperature{"Boiling temperature of a mix, deg.c",
                                       "Температура кипения смеси, град.c"};
constexpr TextPair kLiquidFlowTitle{"flow of liquid phase,", "Расход жидкой фазы,"};
constexpr TextPair kVapourFlowTitle{"flow of vapour phase,", "Расход паровой фазы,"};
constexpr TextPair kComponentDensity{"Density of component  ", "Концентрация компонента  "};
constexpr TextPair kInTheLiquid{"in a fluid", "в жидкости"};
constexpr TextPair kInTheVapour{"in a vapour", "в паре"};
// A stored calculation has always had a blank before the comma of its
// Russian component headings.
constexpr TextPair kSeparator{",  ", ",  "};
// The two separator pairs differ only in their second text.
constexpr TextPair kStoredSeparator{",  ", " ,  "};
constexpr TextPair kTooManyComponents{
    "The calculation holds %1 components; the pictorial form can show four at most.",
    "Расчет содержит %1 компонентов; графическая форма может показать не более четырех."};
constexpr TextPair kTooManyTrays{
    "The calculation holds %1 trays; the pictorial form can show %2 at most.",
    "Расчет содержит %1 тарелок; графическая форма может показать не более %2."};

}  // namespace

QString PictureText(std::uint8_t lang, const TextPair& text) {
  const std::string_view picked = text(lang);
  // The view is converted with its explicit size, so the chosen text needs no terminating zero.
  return QString::fromUtf8(picked.data(), static_cast<qsizetype>(picked.size()));
}

std::vector<QString> MakePlotTitles(std::uint8_t lang, const std::vector<QString>& compNames,
                                    const QString& flowUnit, const QString& concUnit,
                                    HeadingStyle style) {
  std::vector<QString> titles;
  titles.push_back(PictureText(lang, kBoilingTemperature));
  titles.push_back(PictureText(lang, kLiquidFlowTitle) + flowUnit);
  titles.push_back(PictureText(lang, kVapourFlowTitle) + flowUnit);
  const QString separator =
      PictureText(lang, style == HeadingStyle::StoredCalculation ? kStoredSeparator : kSeparator);
  for (const QString& name : compNames) {
    titles.push_back(PictureText(lang, kComponentDensity) + name + separator + concUnit);
  }
  titles.push_back(PictureText(lang, kInTheLiquid));
  titles.push_back(PictureText(lang, kInTheVapour));
  // Three profile titles, one heading per component and two concentration titles make 3 + n + 2
  // entries, and resize brings them to nine. With two components 7 titles are built, and entries 7
  // and 8 are empty strings.
  titles.resize(kPlotTitleCount);
  return titles;
}

void CheckPictureComponentCount(int compCount, std::uint8_t lang) {
  // Any count from 0 to kMaxPictureComponents inclusive passes; the message gets the count as its
  // one argument.
  if (compCount >= 0 && compCount <= kMaxPictureComponents) return;
  throw PictureError(Fill(kTooManyComponents(lang), {std::to_string(compCount)}));
}

void CheckPictureTrayCount(int trayCount, std::uint8_t lang) {
  if (trayCount >= 0 && trayCount <= kMaxPictureTrays) return;
  throw PictureError(
      Fill(kTooManyTrays(lang), {std::to_string(trayCount), std::to_string(kMaxPictureTrays)}));
}

PictorialData PictorialDataFromRun(const FinishedRun& run, std::uint8_t lang) {
  const int compCount = run.ComponentCount();
  // Both checks come before the narrowing casts below, so the component count fits std::uint8_t
  // and the tray count fits std::uint16_t.
  CheckPictureComponentCount(compCount, lang);
  CheckPictureTrayCount(run.TrayCount, lang);

  PictorialData data;
  data.Lang = lang;
  data.CompCount = static_cast<std::uint8_t>(compCount);
  data.N = run.TrayCount;
  data.FeedTrays.assign(run.FeedTrays.begin(), run.FeedTrays.end());
  data.CatchTrays.assign(run.CatchTrays.begin(), run.CatchTrays.end());
  data.FlowUnit = QString::fromStdString(run.FlowUnit);
  data.ConcUnit = QString::fromStdString(run.ConcUnit);

  const int stages = run.StageCount();
  const Real factor = run.FlowFactor();
  // LastRow() + 1 = 2 CompCount + 3 rows, each of stages entries. Three components give 9 rows:
  // temperature, two flows, and a liquid and a vapour row per component.
  data.ProfileMatrix.assign(static_cast<std::size_t>(data.LastRow() + 1),
                            std::vector<double>(static_cast<std::size_t>(stages)));
  for (int j = 0; j < stages; ++j) {
    const auto s = static_cast<std::size_t>(j);
    data.ProfileMatrix[0][s] = static_cast<double>(run.TemperatureC(j));
    data.ProfileMatrix[1][s] = static_cast<double>(run.LiqFlow[s] * factor);
    data.ProfileMatrix[2][s] = static_cast<double>(run.VapFlow[s] * factor);
    for (int k = 0; k < compCount; ++k) {
      const auto c = static_cast<std::size_t>(k);
      // Component c (from 0) fills rows 3 + 2c and 4 + 2c; the concentrations are multiplied by
      // 100 to give percent.
      data.ProfileMatrix[3 + 2 * c][s] = static_cast<double>(run.LiqConc[c][s] * 100);
      data.ProfileMatrix[4 + 2 * c][s] = static_cast<double>(run.VapConc[c][s] * 100);
    }
  }

  std::vector<QString> names;
  for (const std::string& name : run.CompNames) names.push_back(QString::fromStdString(name));
  // A finished run uses the current heading style, with no blank before the comma.
  data.PlotTitles =
      MakePlotTitles(lang, names, data.FlowUnit, data.ConcUnit, HeadingStyle::CurrentRun);
  return data;
}

}  // namespace vexilor::render
