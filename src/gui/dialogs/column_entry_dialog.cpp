/*
 * Builds the column data entry form and checks the stream counts and grid cells as they are typed.
 * The constructor only creates and lays out the widgets. Prepare then copies the request, resets
 * result_, computes maxTrays_ and sets the texts, grid titles and grid sizes; the count checks
 * read request_, maxTrays_ and baseHeight_, so they rely on Prepare having run. An event filter on
 * the three count fields runs a check when a key is released. An accepted total enables the
 * stream-count fields and sizes the flow tables in result_. An accepted stream count gives its
 * grid one row per stream and resizes the grid and the dialog.
 */
#include "gui/dialogs/column_entry_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

#include "engine/shell/lang.h"
#include "gui/dialogs/column_entry_texts.h"
#include "gui/dialogs/dephlegmator_box.h"
#include "gui/dialogs/grid_geometry.h"
#include "gui/dialogs/message_box.h"
#include "gui/dialogs/number_parsing.h"
#include "gui/dialogs/string_grid.h"
#include "gui/dialogs/text_conversion.h"

namespace vexilor::gui {

namespace {

// Each TextPair holds an English and a Russian text, and calling it with the language picks one of
// them.
constexpr TextPair kConsumptionHeading{" Consump.", "  Расход"};
constexpr TextPair kFeedTrayHeading{"N feed tray", "№ т. питан."};
constexpr TextPair kCatchTrayHeading{"N catch tr.", "№ т. отбор."};
constexpr TextPair kDataSetForCalculation{"Data set for calculation of rectification process",
                                          "Ввод данных для расчета процесса ректификации"};
constexpr TextPair kMain{"Main", "Главные"};
constexpr TextPair kAdditional{"Additional", "Дополнительные"};
constexpr TextPair kConsumptionKgHour{"consumption, kg/hour", "расход, кг/час"};
constexpr TextPair kPressureKgfSm2{"pressure, kgf/sm2", "давление, кГс/см2"};
constexpr TextPair kParametersOfAColumn{"Parameters of a column", "Характеристики колонны"};
constexpr TextPair kTotalNumberOfTrays{"Total Number of Trays ", "Общее число тарелок"};
constexpr TextPair kNumberOfFeedTrays{"Number of Feed Trays ", "Число тарелок пиртания"};
constexpr TextPair kNumberOfCatchTrays{"Number of Catch Trays ", "Число тарелок отбора"};
constexpr TextPair kFeedFlows{"Feed Flows ", "Потоки питания"};
constexpr TextPair kCatchFlows{"Catch Flows ", "Потоки отбора"};
constexpr TextPair kToUseAdditionalDesign{
    "To use additional design parameters for check calculation of a column",
    "Использовать дополнительные конструктивные параметры для поверочного расчета колонны"};
constexpr TextPair kEnterPressureOfA{"Enter pressure of a heating steam, kgf/sm2; (for example 3)",
                                     "Введите давление греющего пара, кГс/см2; (например 3)"};
constexpr TextPair kSetNumberOfInsertion{
    "Set number of insertion points of the column (for example 1)",
    "Задайте число точек ввода питания колонны (например 1)"};
// The embedded line break splits the hint over two lines.
constexpr TextPair kSetATotalNumber{
    "Set a total number of tapping points of fractions (including target\r\nproduct but "
    "excepting a tapping point of vat residue), for example 2",
    "Задайте общее число точек отбора фракций (в т.ч. целевого\r\nпродукта но исключая "
    "точку отбора кубовой жидкости), например 2"};
constexpr TextPair kDataSetForFeed{"Data set for Feed flows of the column",
                                   "Набор данных для потоков питания колонны"};
constexpr TextPair kDataSetForCatch{"Data set for Catch flows of the column",
                                    "Набор данных для потоков отбора колонны"};

// Used by Prepare: the width is fixed, and the height is only a lower bound for baseHeight_.
constexpr int kDialogWidth = 650;
constexpr int kDialogHeight = 442;
// The width of column 0 of both grids, the column that holds the stream numbers.
constexpr int kNumberColumnWidth = 20;
// Wide enough for the column titles ("N feed tray", " kmol/hour;") in the
// dialog's font.
constexpr int kEntryColumnWidth = 84;

// Raised by the count checks for a count that is zero or negative. It
// carries only the message and never leaves the checks.
struct EIntCheckError {
  // Both languages are carried, so the catching check picks the text with request_.Lang.
  TextPair message;
};

// The count typed in a field: nullopt when the trimmed text is not an
// integer; EIntCheckError when it is not positive.
std::optional<int> PositiveCount(const QString& text) {
  // Parses the trimmed text, so " 7 " gives 7. "-2" throws "Negative number", "0" throws "Not
  // positive number", and text that does not parse returns nullopt, which the callers refuse with
  // kNumberRequired.
  const auto value = ParseInteger(TrimBlanks(text));
  if (!value) return std::nullopt;
  if (*value < 0) throw EIntCheckError{{"Negative number", "Отрицательное число"}};
  if (*value == 0) throw EIntCheckError{{"Not positive number", "Не положительное число"}};
  return *value;
}

// Shown when a count field holds text that is not an integer.
constexpr TextPair kNumberRequired{"The number is required", "Требуется число"};

// The parent owns the field; the object name lets the field be found by name.
QLineEdit* NumberField(QWidget* parent, const char* name) {
  auto* field = new QLineEdit(parent);
  field->setObjectName(QString::fromLatin1(name));
  return field;
}

// The buddy gives the field focus when the label's mnemonic is used.
QLabel* FieldLabel(QWidget* parent, QLineEdit* buddy) {
  auto* label = new QLabel(parent);
  label->setBuddy(buddy);
  return label;
}

}  // namespace

// Only widgets and layouts are made here; every text, grid shape and size waits for Prepare.
ColumnEntryDialog::ColumnEntryDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("fmRctDesign"));
  BuildControls();
}

void ColumnEntryDialog::BuildControls() {
  // The Additional tab is created here but hidden by Prepare.
  pcDesign_ = new QTabWidget(this);
  pcDesign_->setObjectName(QStringLiteral("pcDesign"));
  tshMain_ = new QWidget;
  tshMain_->setObjectName(QStringLiteral("tshMain"));
  tShAdditional_ = new QWidget;
  tShAdditional_->setObjectName(QStringLiteral("tShAdditional"));
  pcDesign_->addTab(tshMain_, QString());
  pcDesign_->addTab(tShAdditional_, QString());

  grbWayHeat_ = new QGroupBox(tshMain_);
  grbWayHeat_->setObjectName(QStringLiteral("grbWayHeat"));
  RadioGroup1_ = new QGroupBox(grbWayHeat_);
  RadioGroup1_->setObjectName(QStringLiteral("RadioGroup1"));
  // Both radio buttons share one parent, so Qt makes them mutually exclusive.
  liveSteam_ = new QRadioButton(RadioGroup1_);
  liveSteam_->setObjectName(QStringLiteral("rbLiveSteam"));
  deadSteam_ = new QRadioButton(RadioGroup1_);
  deadSteam_->setObjectName(QStringLiteral("rbDeadSteam"));
  auto* radioLayout = new QVBoxLayout(RadioGroup1_);
  radioLayout->addWidget(liveSteam_);
  radioLayout->addWidget(deadSteam_);
  (new QVBoxLayout(grbWayHeat_))->addWidget(RadioGroup1_);

  grBoxSteam_ = new QGroupBox(tshMain_);
  grBoxSteam_->setObjectName(QStringLiteral("grBoxSteam"));
  edSteamCons_ = NumberField(grBoxSteam_, "edSteamCons");
  edSteamPress_ = NumberField(grBoxSteam_, "edSteamPress");
  steamConsLabel_ = FieldLabel(grBoxSteam_, edSteamCons_);
  steamPressLabel_ = FieldLabel(grBoxSteam_, edSteamPress_);
  auto* steamLayout = new QFormLayout(grBoxSteam_);
  steamLayout->addRow(steamConsLabel_, edSteamCons_);
  steamLayout->addRow(steamPressLabel_, edSteamPress_);

  lbColumn_ = new QLabel(tshMain_);
  lbColumn_->setObjectName(QStringLiteral("lbColumn"));
  edTotalNumb_ = NumberField(tshMain_, "edTotalNumb");
  edFeedNumb_ = NumberField(tshMain_, "edFeedNumb");
  edCatchNumb_ = NumberField(tshMain_, "edCatchNumb");
  totalLabel_ = FieldLabel(tshMain_, edTotalNumb_);
  feedCountLabel_ = FieldLabel(tshMain_, edFeedNumb_);
  catchCountLabel_ = FieldLabel(tshMain_, edCatchNumb_);
  // Only the three count fields are filtered. The steam fields are read when OK is pressed.
  for (QLineEdit* field : {edTotalNumb_, edFeedNumb_, edCatchNumb_})
    field->installEventFilter(this);

  lbFeed_ = new QLabel(tshMain_);
  lbFeed_->setObjectName(QStringLiteral("lbFeed"));
  lbCatch_ = new QLabel(tshMain_);
  lbCatch_->setObjectName(QStringLiteral("lbCatch"));
  strGrFeed_ = new StringGrid(tshMain_);
  strGrFeed_->setObjectName(QStringLiteral("strGrFeed"));
  strGrCatch_ = new StringGrid(tshMain_);
  strGrCatch_->setObjectName(QStringLiteral("strGrCatch"));
  // Both grids get the same widths. The lambda passes the grid along, so a single CellTyped
  // handler serves both grids.
  for (StringGrid* grid : {strGrFeed_, strGrCatch_}) {
    grid->SetFirstColumnWidth(kNumberColumnWidth);
    grid->SetDefaultColumnWidth(kEntryColumnWidth);
    connect(
        grid, &StringGrid::CellTyped, this,
        [this, grid](int col, int row, const QString& text) { CellTyped(grid, col, row, text); });
  }

  dephlegmator_ = new DephlegmatorBox(tshMain_);
  cbDesign_ = new QCheckBox(tshMain_);
  cbDesign_->setObjectName(QStringLiteral("cbDesign"));

  auto* heatingRow = new QHBoxLayout;
  heatingRow->addWidget(grbWayHeat_, 1);
  heatingRow->addWidget(grBoxSteam_, 1);
  auto* counts = new QGridLayout;
  counts->addWidget(totalLabel_, 0, 0);
  counts->addWidget(feedCountLabel_, 0, 1);
  counts->addWidget(catchCountLabel_, 0, 2);
  counts->addWidget(edTotalNumb_, 1, 0);
  counts->addWidget(edFeedNumb_, 1, 1);
  counts->addWidget(edCatchNumb_, 1, 2);
  auto* grids = new QGridLayout;
  grids->addWidget(lbFeed_, 0, 0);
  grids->addWidget(lbCatch_, 0, 1);
  // Top-left alignment keeps the fixed-size grids from being stretched by the layout cells they
  // sit in.
  grids->addWidget(strGrFeed_, 1, 0, Qt::AlignLeft | Qt::AlignTop);
  grids->addWidget(strGrCatch_, 1, 1, Qt::AlignLeft | Qt::AlignTop);
  // The feed grid's column gets more of the spare width, since it also holds the concentration
  // columns.
  grids->setColumnStretch(0, 3);
  grids->setColumnStretch(1, 2);
  grids->setRowStretch(1, 1);
  auto* page = new QVBoxLayout(tshMain_);
  page->addLayout(heatingRow);
  page->addWidget(lbColumn_);
  page->addLayout(counts);
  page->addLayout(grids, 1);
  page->addWidget(dephlegmator_);
  page->addWidget(cbDesign_);

  auto* bottomBar = new QFrame(this);
  bottomBar->setObjectName(QStringLiteral("pnBottom"));
  bottomBar->setFrameShape(QFrame::StyledPanel);
  bitBtOk_ = new QPushButton(QStringLiteral("OK"), bottomBar);
  bitBtOk_->setObjectName(QStringLiteral("bitBtOk"));
  // OK is the default button, so Enter presses it. Cancel is not auto-default, so focusing it does
  // not take Enter away from OK.
  bitBtOk_->setDefault(true);
  bitBtCancel_ = new QPushButton(QStringLiteral("Cancel"), bottomBar);
  bitBtCancel_->setObjectName(QStringLiteral("bitBtCancel"));
  bitBtCancel_->setAutoDefault(false);
  auto* barLayout = new QHBoxLayout(bottomBar);
  barLayout->addWidget(bitBtOk_);
  barLayout->addStretch();
  barLayout->addWidget(bitBtCancel_);
  // OkClicked accepts the dialog only when the whole form reads without a refusal. Cancel rejects
  // at once.
  connect(bitBtOk_, &QPushButton::clicked, this, &ColumnEntryDialog::OkClicked);
  connect(bitBtCancel_, &QPushButton::clicked, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pcDesign_, 1);
  layout->addWidget(bottomBar);

  // The keyboard goes from each stream count to its grid, which an
  // accepted count fills with rows.
  QWidget::setTabOrder(edSteamCons_, edSteamPress_);
  QWidget::setTabOrder(edSteamPress_, edTotalNumb_);
  QWidget::setTabOrder(edTotalNumb_, edFeedNumb_);
  QWidget::setTabOrder(edFeedNumb_, strGrFeed_);
  QWidget::setTabOrder(strGrFeed_, edCatchNumb_);
  QWidget::setTabOrder(edCatchNumb_, strGrCatch_);
  // The dephlegmator box's two inner widgets join the chain between the catch grid and OK.
  QWidget::setTabOrder(strGrCatch_, dephlegmator_->Choice());
  QWidget::setTabOrder(dephlegmator_->Choice(), dephlegmator_->Value());
  QWidget::setTabOrder(dephlegmator_->Value(), bitBtOk_);
  QWidget::setTabOrder(bitBtOk_, bitBtCancel_);
}

// Order matters here: maxTrays_ must be computed before SetTexts, because the total field's hint
// quotes it. The heating kind and steam consumption are carried over from the request into the
// fresh result.
void ColumnEntryDialog::Prepare(const ColumnEntryRequest& request) {
  request_ = request;
  result_ = ColumnEntryResult{};
  result_.HeatingKind = request.HeatingKind;
  result_.SteamCons = request.SteamCons;
  maxTrays_ = MaxTrays(request.TrayCapacity, request.CompCount);
  SetTexts();

  // The grids are shaped before their titles are written, because SetCell writes into the current
  // shape.
  strGrFeed_->SetShape(4, 5, 1, 2);
  strGrCatch_->SetShape(3, 5, 1, 2);
  FillGridTitles();
  ApplyFeedGridShape();
  ApplyCatchGridShape();

  // The Additional tab and the design check box are closed off.
  pcDesign_->setTabVisible(pcDesign_->indexOf(tShAdditional_), false);
  const bool liveSteamPossible = IsLiveSteam(request.HeatingKind);
  RadioGroup1_->setEnabled(liveSteamPossible);
  // Without water in the mixture only dead steam can heat the column; the
  // disabled group shows that choice rather than a live steam it cannot give.
  (liveSteamPossible ? liveSteam_ : deadSteam_)->setChecked(true);
  cbDesign_->setEnabled(false);
  // The feed and catch counts stay disabled until CheckTotalNumb accepts a total.
  SetCountFieldsEnabled(false);

  adjustSize();
  // baseHeight_ is the height that ApplyDialogHeight grows from. With a minimum hint of 400 it is
  // 442; with a hint of 500 it is 500.
  baseHeight_ = std::max(kDialogHeight, minimumSizeHint().height());
  resize(kDialogWidth, baseHeight_);
  // Focus starts in the first field of the tab chain.
  edSteamCons_->setFocus();
}

void ColumnEntryDialog::SetTexts() {
  const std::uint8_t lang = request_.Lang;
  auto text = [lang](const TextPair& caption) { return DisplayText(caption(lang)); };
  setWindowTitle(text(kDataSetForCalculation));
  pcDesign_->setTabText(pcDesign_->indexOf(tshMain_), text(kMain));
  pcDesign_->setTabText(pcDesign_->indexOf(tShAdditional_), text(kAdditional));
  // These group captions and radio texts are English whatever the language is.
  grbWayHeat_->setTitle(QStringLiteral("        The way of a column heating"));
  RadioGroup1_->setTitle(QStringLiteral("The heating of a column is made by:"));
  liveSteam_->setText(QStringLiteral("a live steam;"));
  deadSteam_->setText(QStringLiteral("a dead steam;"));
  grBoxSteam_->setTitle(QStringLiteral("    Parameters of a heating steam"));
  steamConsLabel_->setText(text(kConsumptionKgHour));
  steamPressLabel_->setText(text(kPressureKgfSm2));
  lbColumn_->setText(text(kParametersOfAColumn));
  totalLabel_->setText(text(kTotalNumberOfTrays));
  feedCountLabel_->setText(text(kNumberOfFeedTrays));
  catchCountLabel_->setText(text(kNumberOfCatchTrays));
  lbFeed_->setText(text(kFeedFlows));
  lbCatch_->setText(text(kCatchFlows));
  dephlegmator_->SetTexts(lang);
  cbDesign_->setText(text(kToUseAdditionalDesign));

  // The consumption hint quotes the request's SteamCons, and the total hint quotes maxTrays_.
  edSteamCons_->setToolTip(DisplayText(SteamConsHint(lang, request_.SteamCons)));
  edSteamPress_->setToolTip(text(kEnterPressureOfA));
  edTotalNumb_->setToolTip(DisplayText(TotalTraysHint(lang, maxTrays_)));
  edFeedNumb_->setToolTip(text(kSetNumberOfInsertion));
  edCatchNumb_->setToolTip(text(kSetATotalNumber));
  strGrFeed_->setToolTip(text(kDataSetForFeed));
  strGrCatch_->setToolTip(text(kDataSetForCatch));
}

// Row 0 of each grid holds the headings and row 1 the units. Columns 0, 1 and 2 hold the stream
// number, the tray and the consumption. In the feed grid, component k (from 1 to CompCount − 1)
// gets column k + 2 with the name CompNames[k − 1]. For example, with CompCount 3, columns 3 and 4
// are titled CompNames[0] and CompNames[1].
void ColumnEntryDialog::FillGridTitles() {
  const std::uint8_t lang = request_.Lang;
  const EntryUnitTexts units = EntryUnits(lang, request_.UnitsKind);
  const QString consumption = ToQt(kConsumptionHeading(lang));

  strGrFeed_->SetCell(0, 0, QStringLiteral("№"));
  strGrFeed_->SetCell(1, 0, ToQt(kFeedTrayHeading(lang)));
  strGrFeed_->SetCell(2, 0, consumption);
  strGrFeed_->SetCell(2, 1, ToQt(units.Flow));
  for (int component = 1; component < request_.CompCount; ++component) {
    const int col = component + 2;
    // Columns that the grid does not have yet are skipped. CheckFeedNumb widens the grid to
    // CompCount + 2 columns and calls this again.
    if (col >= strGrFeed_->columnCount()) break;
    const auto index = static_cast<std::size_t>(component - 1);
    // A component without a name gets an empty heading.
    strGrFeed_->SetCell(
        col, 0, index < request_.CompNames.size() ? ToQt(request_.CompNames[index]) : QString());
    strGrFeed_->SetCell(col, 1, ToQt(units.Concentration));
  }

  strGrCatch_->SetCell(0, 0, QStringLiteral("№"));
  strGrCatch_->SetCell(1, 0, ToQt(kCatchTrayHeading(lang)));
  strGrCatch_->SetCell(2, 0, consumption);
  strGrCatch_->SetCell(2, 1, ToQt(units.Flow));
}

// The total field is not touched here; only the two stream counts depend on it.
void ColumnEntryDialog::SetCountFieldsEnabled(bool enabled) {
  for (QLineEdit* field : {edFeedNumb_, edCatchNumb_}) {
    field->setEnabled(enabled);
    // A disabled count field takes the colour of the page it stands on.
    QPalette palette = field->palette();
    // An enabled field takes the application's base colour; a disabled one takes the page's window
    // colour.
    palette.setColor(QPalette::Base, enabled ? QApplication::palette().color(QPalette::Base)
                                             : tshMain_->palette().color(QPalette::Window));
    field->setPalette(palette);
  }
}

bool ColumnEntryDialog::eventFilter(QObject* watched, QEvent* event) {
  // A count is checked when a key pressed in its field is released there;
  // a key that closed a message box or moved the focus here from another
  // field does not count.
  const auto type = event->type();
  // Auto-repeated events are ignored, so holding a key down runs a check only once, on the real
  // release.
  if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (!key->isAutoRepeat()) {
      if (type == QEvent::KeyPress) {
        keysDown_[watched].insert(key->key());
      } else if (keysDown_[watched].remove(key->key())) {
        if (watched == edTotalNumb_) CheckTotalNumb();
        if (watched == edFeedNumb_) CheckFeedNumb();
        if (watched == edCatchNumb_) CheckCatchNumb();
      }
    }
  }
  // The event is always passed on, so the field still receives every key it filters.
  return QDialog::eventFilter(watched, event);
}

// The message comes first, then the beep. The text is selected so that the next keystroke replaces
// it.
void ColumnEntryDialog::RefuseCount(QLineEdit* field, const std::string& message) {
  ShowMessageBox(this, MessageKind::Plain, ButtonSet::Ok, message);
  QApplication::beep();
  field->selectAll();
  field->setFocus();
}

// Empty text disables the stream counts and leaves result_.TotalNumb as it was. A total that is
// zero, negative or above maxTrays_ sets it to 0. Text that is not an integer is refused without
// changing it.
void ColumnEntryDialog::CheckTotalNumb() {
  const QString text = edTotalNumb_->text();
  if (text.isEmpty()) {
    SetCountFieldsEnabled(false);
    return;
  }
  try {
    const auto total = PositiveCount(text);
    if (!total) {
      RefuseCount(edTotalNumb_, std::string(kNumberRequired(request_.Lang)));
      return;
    }
    // A longer column would not fit the solver's vector of unknowns.
    if (*total > maxTrays_) {
      result_.TotalNumb = 0;
      RefuseCount(edTotalNumb_, TooManyTraysMessage(request_.Lang, maxTrays_));
      return;
    }
    result_.TotalNumb = static_cast<std::uint16_t>(*total);
  } catch (const EIntCheckError& error) {
    result_.TotalNumb = 0;
    RefuseCount(edTotalNumb_, std::string(error.message(request_.Lang)));
    return;
  }
  // There are total + 2 slots: the still, the trays and the dephlegmator. A total of 10 gives 12
  // entries. resize keeps the values already there and fills new slots with 0.
  const auto trays = static_cast<std::size_t>(result_.TotalNumb) + 2;
  result_.FeedCons.resize(trays, 0);
  result_.CatchCons.resize(trays, 0);
  SetCountFieldsEnabled(true);
}

// An exception sets count to 0 and refuses the text. An empty field also sets count to 0 and
// shrinks the grid, but shows no message.
bool ColumnEntryDialog::AcceptStreamCount(QLineEdit* field, StringGrid* grid,
                                          std::uint16_t& count) {
  std::optional<int> typed;
  try {
    typed = PositiveCount(field->text());
  } catch (const EIntCheckError& error) {
    count = 0;
    RefuseCount(field, std::string(error.message(request_.Lang)));
    return false;
  }
  if (!typed) {
    if (!field->text().isEmpty()) RefuseCount(field, std::string(kNumberRequired(request_.Lang)));
    // No streams yet: the grid keeps its rows but shows three.
    grid->setFixedHeight(ShrunkGridHeight(kDefaultRowHeight) + grid->FrameExtent());
    count = 0;
    // The dialog height is recomputed now that this count is 0.
    ApplyDialogHeight();
    return false;
  }
  count = Low16Bits(*typed);
  // Two title rows come first, then one row per stream. A count of 3 gives 5 rows, and rows 2 to 4
  // are numbered 1 to 3 in column 0.
  grid->SetRowCount(count + 2);
  for (int stream = 1; stream <= count; ++stream) {
    grid->SetCell(0, stream + 1, QString::number(stream));
  }
  return true;
}

void ColumnEntryDialog::CheckFeedNumb() {
  // The columns and titles are reset before the count is read, so the grid is titled even when the
  // count is refused.
  strGrFeed_->SetColCount(request_.CompCount + 2);
  FillGridTitles();
  if (!AcceptStreamCount(edFeedNumb_, strGrFeed_, result_.FeedNumb)) return;
  ApplyFeedGridShape();
  ApplyDialogHeight();
  // Concentrations are entered afresh for the new streams.
  for (int row = 2; row < strGrFeed_->rowCount(); ++row) {
    for (int col = 3; col < strGrFeed_->columnCount(); ++col) strGrFeed_->SetCell(col, row, {});
  }
  strGrFeed_->setFocus();
  // The hint quotes the units, the component count and both accepted counts.
  strGrFeed_->setToolTip(DisplayText(FeedHint(request_.Lang, request_.UnitsKind, request_.CompCount,
                                              result_.TotalNumb, result_.FeedNumb)));
}

void ColumnEntryDialog::CheckCatchNumb() {
  // The catch grid always has exactly the stream number, tray and consumption columns.
  strGrCatch_->SetColCount(3);
  if (!AcceptStreamCount(edCatchNumb_, strGrCatch_, result_.CatchNumb)) return;
  ApplyCatchGridShape();
  ApplyDialogHeight();
  strGrCatch_->setFocus();
  strGrCatch_->setToolTip(DisplayText(
      CatchHint(request_.Lang, request_.UnitsKind, result_.TotalNumb, result_.CatchNumb)));
}

namespace {
// Each scroll bar is either always shown or never shown, as the box says. FrameExtent is added to
// both dimensions, so the box gives the grid's inner size.
void ApplyBox(StringGrid* grid, const GridBox& box) {
  grid->setHorizontalScrollBarPolicy(box.hScroll ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  grid->setVerticalScrollBarPolicy(box.vScroll ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  grid->setFixedSize(box.width + grid->FrameExtent(), box.height + grid->FrameExtent());
}
}  // namespace

// Uses the current row and column counts, so it is called after those counts change.
void ColumnEntryDialog::ApplyFeedGridShape() {
  ApplyBox(strGrFeed_, FeedGridBox(strGrFeed_->rowCount(), strGrFeed_->columnCount(),
                                   kNumberColumnWidth, kDefaultRowHeight, kEntryColumnWidth));
}

void ColumnEntryDialog::ApplyCatchGridShape() {
  ApplyBox(strGrCatch_, CatchGridBox(strGrCatch_->rowCount(), kNumberColumnWidth, kDefaultRowHeight,
                                     kEntryColumnWidth));
}

// The height grows from baseHeight_ with both stream counts. It is never below the layout's
// minimum, and the width is kept.
void ColumnEntryDialog::ApplyDialogHeight() {
  const int height =
      EntryDialogHeight(baseHeight_, result_.FeedNumb, result_.CatchNumb, kDefaultRowHeight);
  resize(width(), std::max(height, minimumSizeHint().height()));
}

void ColumnEntryDialog::CellTyped(StringGrid* grid, int col, int row, const QString& text) {
  // A refused cell is reopened for editing, so the entry can be corrected in place.
  if (!AcceptTypedNumber(this, request_.Lang, text)) grid->ResumeEditing(col, row);
}

}  // namespace vexilor::gui
