/*
 * Turns a calculation loaded from the results database into the data the profile pictures are
 * drawn from. PictorialDataFromStored first checks the component count, the tray count and the
 * number of tray rows; each check throws PictureError in the given language. It then takes the
 * feed and takeoff trays from the stream rows and copies the units. Finally it fills the profile
 * matrix stage by stage and builds the plot titles from the component names.
 */
#include "render/pictures/stored_pictorial_data.h"

#include <algorithm>

#include "engine/shell/lang.h"
#include "store/stored_calculation.h"

namespace vexilor::render {
namespace {

// Every tray from the still (0) to the dephlegmator (N+1) needs its row;
// a calculation edited down to fewer rows cannot be drawn.
void CheckTrayRows(int trayCount, std::size_t rows, std::uint8_t lang) {
  // Holds only when trayCount is non-negative and the rows reach N+2. For example, 10 trays need
  // 12 rows: the still, trays 1 to 10, and the dephlegmator. A negative tray count always fails.
  if (trayCount >= 0 && rows >= static_cast<std::size_t>(trayCount) + 2) return;
  constexpr TextPair kTooFewRows{
      "The calculation holds %1 tray rows; its %2 trays need %3.",
      "Расчет содержит строк по тарелкам: %1; для его %2 тарелок нужно %3."};
  // The message gets the rows held, the trays and the rows needed, e.g. "11", "10", "12".
  throw PictureError(Fill(kTooFewRows(lang), {std::to_string(rows), std::to_string(trayCount),
                                              std::to_string(trayCount + 2)}));
}

// The ATrayNum values of count stream rows from first on, as many as exist.
std::vector<int> StreamTrays(const std::vector<store::AddDataRow>& streams, std::size_t first,
                             int count) {
  std::vector<int> trays;
  // Stops at the end of the streams or after count rows, whichever comes first. A negative count
  // is treated as 0 and gives an empty list. Asking for 3 rows when only 2 remain from first gives
  // 2.
  for (std::size_t i = first;
       i < streams.size() && trays.size() < static_cast<std::size_t>(std::max(count, 0)); ++i) {
    trays.push_back(streams[i].ATrayNum);
  }
  return trays;
}

}  // namespace

PictorialData PictorialDataFromStored(const store::StoredCalculation& calculation,
                                      std::uint8_t lang) {
  const store::InitDataRow& init = calculation.Init;
  const int compCount = init.RquantComp.value_or(0);
  CheckPictureComponentCount(compCount, lang);
  CheckPictureTrayCount(init.RquantTrays, lang);
  CheckTrayRows(init.RquantTrays, calculation.Trays.size(), lang);

  PictorialData data;
  data.Lang = lang;
  data.CompCount = static_cast<std::uint8_t>(std::max(compCount, 0));
  data.N = static_cast<std::uint16_t>(init.RquantTrays);
  data.FeedTrays = StreamTrays(calculation.Streams, 0, init.RquantFeeds);
  // Takeoffs start right after the feed rows actually found, not after RquantFeeds rows. If fewer
  // feed rows exist than declared, the takeoffs begin earlier.
  data.CatchTrays = StreamTrays(calculation.Streams, data.FeedTrays.size(), init.RquantCatch);
  data.FlowUnit = QString::fromStdString(init.RdimConsum);
  data.ConcUnit = QString::fromStdString(init.RdimConc);

  const std::size_t stages = static_cast<std::size_t>(data.N) + 2;
  // One row per profile up to LastRow(), each with one column per stage. Row 0 is temperature, row
  // 1 liquid flow, row 2 vapour flow. After that, liquid and vapour concentrations alternate per
  // component.
  data.ProfileMatrix.assign(static_cast<std::size_t>(data.LastRow() + 1),
                            std::vector<double>(stages));
  for (std::size_t j = 0; j < stages; ++j) {
    // Stage j is simply the j-th stored tray row; TrayNmb is not consulted. CheckTrayRows has
    // ensured there are at least N+2 rows.
    const store::RctResultRow& tray = calculation.Trays[j];
    data.ProfileMatrix[0][j] = tray.Temper.value_or(0);
    data.ProfileMatrix[1][j] = tray.TLiqCons.value_or(0);
    data.ProfileMatrix[2][j] = tray.TVapCons.value_or(0);
    for (std::size_t k = 0; k < data.CompCount; ++k) {
      // Component k takes rows 3+2k and 4+2k. With two components that is rows 3 and 4 for the
      // first and rows 5 and 6 for the second.
      data.ProfileMatrix[3 + 2 * k][j] = tray.TXcomp[k].value_or(0);
      data.ProfileMatrix[4 + 2 * k][j] = tray.TYcomp[k].value_or(0);
    }
  }

  std::vector<QString> names;
  for (std::size_t k = 0; k < data.CompCount; ++k) {
    names.push_back(QString::fromStdString(init.RComp[k]));
  }
  data.PlotTitles =
      MakePlotTitles(lang, names, data.FlowUnit, data.ConcUnit, HeadingStyle::StoredCalculation);
  return data;
}

}  // namespace vexilor::render
