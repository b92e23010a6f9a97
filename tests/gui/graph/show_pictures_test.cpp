/*
 * Checks the two ways pictorial results open: ShowRunPictures for a finished run, and
 * ShowStoredPictures for a stored calculation. ShowStoredPictures refuses five components or 5000
 * trays with one Error message. LanguageScope sets the global interface language for one test and
 * restores it afterwards. CloseWindowWhenShown records what the modal window showed and then
 * closes it, so the call under test returns.
 */
#include "gui/graph/show_pictures.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include "engine/shell/lang.h"
#include "gui/dialogs/installed_dialog.h"
#include "gui/graph/fm_graph.h"
#include "render/pictures/sample_pictures.h"
#include "store/stored_calculation.h"
#include "support/scripted_dialog.h"

namespace vexilor::gui {
namespace {

// Sets the language of interface for one test.
class LanguageScope {
 public:
  explicit LanguageScope(std::uint8_t lang) : previous_(Lang) { Lang = lang; }
  ~LanguageScope() { Lang = previous_; }

 private:
  std::uint8_t previous_;
};

// What a modal pictorial window showed when it opened; closes it.
struct OpenedWindow {
  bool Seen = false;
  QString Title;
  bool FirstPage = false;
};

void CloseWindowWhenShown(OpenedWindow& opened) {
  // A zero-time timer fires from the event loop that the modal window runs, so it finds that
  // window as the active modal widget.
  QTimer::singleShot(0, [&opened] {
    if (auto* window = qobject_cast<TfmGraph*>(QApplication::activeModalWidget())) {
      opened.Seen = true;
      opened.Title = window->windowTitle();
      opened.FirstPage = window->Pages().Page().FirstPage;
      // Rejecting ends the window's modal loop, and the call under test then returns.
      window->reject();
    }
  });
}

// Builds only what these cases need: counts, unit texts, and trays+2 tray records whose
// temperatures fall evenly from 100. For 4 trays they are 100, 95, 90, 85, 80 and 75.
store::StoredCalculation StoredCalculationWith(int compCount, int trays = 4) {
  store::StoredCalculation calculation;
  calculation.Init.RquantComp = compCount;
  calculation.Init.RquantTrays = trays;
  calculation.Init.RdimConsum = " kg/sec";
  calculation.Init.RdimConc = "% mass.";
  calculation.Trays.resize(static_cast<std::size_t>(trays) + 2);
  for (std::size_t j = 0; j < calculation.Trays.size(); ++j) {
    calculation.Trays[j].Temper = 100.0 - static_cast<double>(j) * 20.0 / trays;
  }
  return calculation;
}

TEST(ShowPicturesTest, AFinishedRunOpensTheWindowInTheLanguageOfInterface) {
  testing::ScriptedDialog dialog;
  DialogScope scope(dialog);
  LanguageScope russian(2);
  OpenedWindow opened;
  CloseWindowWhenShown(opened);
  ShowRunPictures(nullptr, testing::EthanolWaterRun(2));
  EXPECT_TRUE(opened.Seen);
  EXPECT_TRUE(opened.FirstPage);
  EXPECT_EQ(opened.Title, QString::fromUtf8("Результаты расчета в графической форме"));
  EXPECT_TRUE(dialog.Messages.empty());
}

TEST(ShowPicturesTest, AStoredCalculationOpensTheWindowOrIsRefused) {
  const struct {
    int compCount;
    int trays;
    const char* refusal;  // nullptr: the window opens
  } cases[] = {
      {3, 4, nullptr},
      {2, 100, nullptr},
      {5, 4, "The calculation holds 5 components; the pictorial form can show four at most."},
      {2, 5000, "The calculation holds 5000 trays; the pictorial form can show 100 at most."}};
  for (const auto& c : cases) {
    testing::ScriptedDialog dialog;
    DialogScope scope(dialog);
    // A fresh dialog, scope and language for each case keep each case's messages separate from the
    // others.
    LanguageScope english(1);
    OpenedWindow opened;
    CloseWindowWhenShown(opened);
    ShowStoredPictures(nullptr, StoredCalculationWith(c.compCount, c.trays));
    QApplication::processEvents();  // let a timer that found no window expire
    EXPECT_EQ(opened.Seen, c.refusal == nullptr) << c.compCount << " components, " << c.trays;
    if (c.refusal == nullptr) {
      EXPECT_TRUE(dialog.Messages.empty());
    } else {
      ASSERT_EQ(dialog.Messages.size(), 1u);
      EXPECT_EQ(dialog.Messages[0].Kind, MessageKind::Error);
      EXPECT_EQ(dialog.Messages[0].Text, c.refusal);
    }
  }
}

}  // namespace
}  // namespace vexilor::gui
