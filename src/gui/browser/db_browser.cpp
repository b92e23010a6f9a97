/*
 * Builds the modal results browser. Three grids sit in a vertical splitter: the calculations table
 * is the master, and its streams and trays tables are the details. A dephlegmator line and a
 * control bar sit below them. When the window first appears, Open reads every calculation and
 * moves to the newest. Each change of current calculation posts pending detail edits, filters both
 * detail models by the calculation's id and reloads the dephlegmator line. A change in the streams
 * model recomputes the column titles and records the row number used by the report, and every
 * model reset lays the columns out again. Closing the window posts all three models and asks
 * before dropping edits that failed to post.
 */
#include "gui/browser/db_browser.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QSqlError>
#include <QSqlRecord>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "engine/shell/dephlegmator_setting.h"
#include "engine/shell/format.h"
#include "engine/shell/lang.h"
#include "engine/shell/user_dialog.h"
#include "gui/browser/db_navigator.h"
#include "gui/browser/results_grid.h"
#include "gui/browser/results_table_model.h"
#include "gui/dialogs/installed_dialog.h"
#include "gui/dialogs/text_conversion.h"
#include "store/data_module.h"
#include "store/database_error.h"
#include "store/store_calculation.h"

namespace vexilor::gui {
namespace {

constexpr TextPair kDephlegmatorWork{"The work of the dephlegmator: ", "Работа дефлегматора: "};
constexpr TextPair kHeatLoadLabel{"; heat load ", "; тепловая нагрузка "};
constexpr TextPair kDeleteQuestion{"Delete the calculation %1 with its streams and trays?",
                                   "Удалить расчет %1 вместе с его потоками и тарелками?"};
constexpr TextPair kDiscardQuestion{"Close the window and discard the changes not posted?",
                                    "Закрыть окно и отказаться от несохраненных изменений?"};
constexpr TextPair kWindowTitle{"Input datas and outcomes of rectification processes calculation",
                                "Исходные данные и результаты расчета процессов ректификации"};
constexpr TextPair kReportButton{"Get Report", "Получить отчет"};
constexpr TextPair kReportHint{
    "To prepare the report for the chosen\n\rinitial data set click by "
    "the button",
    "Чтобы подготовить отчет для выбранного\n\rнабора исходных данных "
    "щелкните по кнопке"};
constexpr TextPair kPictureButton{"Pictorial Form", "Графич. форма"};
constexpr TextPair kCloseButton{"Cancel", "Выход"};
constexpr TextPair kGridHint{
    "For navigation on a data set click\n\ron heading of the "
    "corresponding table",
    "Для навигации по набору данных щелкните\n\rпо заголовку "
    "соответствующей таблицы"};
constexpr TextPair kDatabaseFault{"The results database %1: %2", "База данных результатов %1: %2"};
//! A panel that a grid fills.
QWidget* PanelWith(QWidget* grid, const char* name) {
  // The panel has no parent here; it gets one when the splitter adds it.
  auto* panel = new QWidget;
  panel->setObjectName(QString::fromLatin1(name));
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(grid);
  return panel;
}

//! Shows the titled columns of a grid and hides the others. The grid's
//! columns begin at model column firstColumn and there are shownCount of
//! them; model columns outside that range are never shown. Without titles
//! (no calculation seen yet) the field names stay. A shown column is made
//! at least as wide as its title, which names the component it belongs
//! to; the user may still narrow it.
void LayOutColumns(ResultsGrid* grid, const store::ColumnTitles* titles, int firstColumn,
                   int shownCount) {
  // For example, with firstColumn 1 and shownCount 19 (the trays grid), model column 0 is hidden,
  // model columns 1 to 19 use titles 0 to 18, and model column 20 and beyond are hidden.
  ResultsTableModel* model = grid->Model();
  QHeaderView* header = grid->horizontalHeader();
  for (int column = 0; column < model->columnCount(); ++column) {
    const int gridColumn = column - firstColumn;
    bool shown = gridColumn >= 0 && gridColumn < shownCount;
    if (shown && titles != nullptr) {
      // Titles are indexed by grid column, so titles must hold at least shownCount entries.
      const auto& title = (*titles)[static_cast<std::size_t>(gridColumn)];
      // An untitled entry hides its column even inside the shown range.
      shown = title.has_value();
      if (shown) model->setHeaderData(column, Qt::Horizontal, QString::fromStdString(*title));
    }
    grid->setColumnHidden(column, !shown);
    if (shown) {
      // The width grows to fit the title but never falls below the header's default size.
      grid->setColumnWidth(column,
                           std::max(header->defaultSectionSize(), header->sectionSizeHint(column)));
    }
  }
}

}  // namespace

TfmDbRect::TfmDbRect(QWidget* owner, std::uint8_t lang, store::TDM& dm)
    : QDialog(owner), lang_(lang), dm_(dm) {
  setObjectName(QStringLiteral("fmDbRect"));
  // The splitter sizes below are derived from this height of 540.
  resize(693, 540);
  BuildWindow();
  SetTexts();
}

void TfmDbRect::BuildWindow() {
  // All three models share this one connection.
  const QSqlDatabase database = dm_.Database();
  DataSource1 = new ResultsTableModel(store::InitDataTable(), database, this);
  DataSource2 = new ResultsTableModel(store::AddDataTable(), database, this);
  DataSource3 = new ResultsTableModel(store::RctResultTable(), database, this);
  DataSource1->setObjectName(QStringLiteral("DataSource1"));
  DataSource2->setObjectName(QStringLiteral("DataSource2"));
  DataSource3->setObjectName(QStringLiteral("DataSource3"));

  DBGrid1 = new ResultsGrid(DataSource1, this);
  DBGrid2 = new ResultsGrid(DataSource2, this);
  DBGrid3 = new ResultsGrid(DataSource3, this);
  DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
  DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
  DBGrid3->setObjectName(QStringLiteral("DBGrid3"));
  InitDatPanel = PanelWith(DBGrid1, "InitDatPanel");
  AddDatPanel = PanelWith(DBGrid2, "AddDatPanel");
  ResultPanel = PanelWith(DBGrid3, "ResultPanel");

  auto* splitter = new QSplitter(Qt::Vertical, this);
  splitter->setHandleWidth(5);
  splitter->setChildrenCollapsible(false);
  splitter->addWidget(InitDatPanel);
  splitter->addWidget(AddDatPanel);
  splitter->addWidget(ResultPanel);
  splitter->setStretchFactor(1, 1);  // the streams take what the other two leave
  // The streams panel gets what is left: 540 - 80 - 264 - 41 - 10 = 145, where 80 is for the
  // calculations, 264 for the trays and 41 is the control panel's fixed height.
  splitter->setSizes({80, 540 - 80 - 264 - 41 - 10, 264});

  lbDephlegmator = new QLabel(this);
  lbDephlegmator->setObjectName(QStringLiteral("lbDephlegmator"));
  lbDephlegmator->setContentsMargins(8, 4, 8, 0);
  lbDephlegmator->setTextInteractionFlags(Qt::TextSelectableByMouse);

  ContrPanel = new QWidget(this);
  ContrPanel->setObjectName(QStringLiteral("ContrPanel"));
  ContrPanel->setFixedHeight(41);
  DBNavigator1 = new TDBNavigator(lang_, ContrPanel);
  DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
  BtnPictFm = new QPushButton(ContrPanel);
  btnReport = new QPushButton(ContrPanel);
  BitBtClose =
      new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), QString(), ContrPanel);
  BtnPictFm->setObjectName(QStringLiteral("BtnPictFm"));
  btnReport->setObjectName(QStringLiteral("btnReport"));
  BitBtClose->setObjectName(QStringLiteral("BitBtClose"));
  for (QPushButton* button : {BtnPictFm, btnReport, BitBtClose}) {
    button->setAutoDefault(false);  // Enter in a grid must not press a button
  }
  auto* bar = new QHBoxLayout(ContrPanel);
  bar->setContentsMargins(8, 8, 8, 8);
  bar->addWidget(DBNavigator1);
  bar->addSpacing(16);
  bar->addWidget(BtnPictFm);
  bar->addStretch(1);
  bar->addWidget(btnReport);
  bar->addWidget(BitBtClose);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(splitter, 1);
  layout->addWidget(lbDephlegmator);
  layout->addWidget(ContrPanel);

  // A press in a grid binds the navigator to that grid's table.
  connect(DBGrid1, &ResultsGrid::Pressed, this, [this] { DBNavigator1->Bind(DBGrid1, true); });
  // Only the calculations grid is bound with true, here and in Open.
  connect(DBGrid2, &ResultsGrid::Pressed, this, [this] { DBNavigator1->Bind(DBGrid2, false); });
  connect(DBGrid3, &ResultsGrid::Pressed, this, [this] { DBNavigator1->Bind(DBGrid3, false); });
  // The navigator's delete and Ctrl+Delete in the calculations grid both go through
  // DeleteCurrentCalculation, which asks first.
  connect(DBNavigator1, &TDBNavigator::DeleteRequested, this, &TfmDbRect::DeleteCurrentCalculation);

  // Master and details: the streams and trays of the current calculation.
  connect(DBGrid1, &ResultsGrid::CurrentRowChanged, this, &TfmDbRect::ShowDetailsOfCurrent);
  // Any change to the streams model, including the reset caused by the detail filter in
  // ShowDetailsOfCurrent, retitles the grids and updates ReportRecNo.
  connect(DataSource2, &QAbstractItemModel::modelReset, this, &TfmDbRect::DataSource2DataChange);
  connect(DataSource2, &QAbstractItemModel::rowsInserted, this, &TfmDbRect::DataSource2DataChange);
  connect(DataSource2, &QAbstractItemModel::rowsRemoved, this, &TfmDbRect::DataSource2DataChange);
  connect(DataSource2, &QAbstractItemModel::dataChanged, this, &TfmDbRect::DataSource2DataChange);
  // A model read again shows every column; hide and title them again.
  for (ResultsTableModel* model : {DataSource1, DataSource2, DataSource3}) {
    connect(model, &QAbstractItemModel::modelReset, this, &TfmDbRect::ApplyColumnLayout);
    // A failed post is reported with the database path and the reason.
    connect(model, &ResultsTableModel::PostFailed, this, &TfmDbRect::ShowDatabaseError);
  }

  connect(BtnPictFm, &QPushButton::clicked, this, &TfmDbRect::BtnPictFmClick);
  connect(btnReport, &QPushButton::clicked, this, &TfmDbRect::btnReportClick);
  // reject goes through the overridden done, so the close button also posts pending edits before
  // the window closes.
  connect(BitBtClose, &QPushButton::clicked, this, &QDialog::reject);
}

void TfmDbRect::SetTexts() {
  setWindowTitle(ToQt(kWindowTitle(lang_)));
  btnReport->setText(ToQt(kReportButton(lang_)));
  btnReport->setToolTip(ToQt(kReportHint(lang_)));
  BtnPictFm->setText(ToQt(kPictureButton(lang_)));
  BitBtClose->setText(ToQt(kCloseButton(lang_)));
  // The keys of the same commands in the main window; set after the
  // captions, which would replace them by their mnemonics.
  BtnPictFm->setShortcut(Qt::CTRL | Qt::Key_G);
  btnReport->setShortcut(Qt::CTRL | Qt::Key_R);
  const QString gridHint = ToQt(kGridHint(lang_));
  for (ResultsGrid* grid : {DBGrid1, DBGrid2, DBGrid3}) grid->setToolTip(gridHint);
}

// The first read of the database waits for the first show, so its messages appear over a visible
// window; opened_ keeps later shows from reading again.
void TfmDbRect::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!opened_) {
    opened_ = true;
    Open();
  }
}

// Done once, when the window first appears: read the calculations and make
// the newest one current, which brings its streams and trays and titles.
void TfmDbRect::Open() {
  SetTexts();
  // Navigation starts on the calculations grid.
  DBNavigator1->Bind(DBGrid1, true);
  // If the read fails, the error is shown and the details stay unfiltered.
  if (!DataSource1->select()) {
    ShowDatabaseError(DataSource1->lastError().text());
    return;
  }
  DataSource1->FetchAll();
  if (DataSource1->rowCount() > 0) {
    // The last row is taken as the newest calculation; moving there is what brings in its details.
    DBGrid1->MoveToRow(DataSource1->rowCount() - 1);
  } else {
    // An empty table gives no row to move to, so the details are emptied and the label cleared
    // here.
    ShowDetailsOfCurrent();
  }
}

std::optional<int> TfmDbRect::CurrentRectId() const {
  const int row = DBGrid1->CurrentRow();
  if (row < 0) return std::nullopt;
  // The first field is the id; it is null for a row that has been inserted but not yet posted.
  const QVariant id = DataSource1->record(row).value(0);
  return id.isNull() ? std::nullopt : std::optional<int>(id.toInt());
}

void TfmDbRect::ShowDetailsOfCurrent() {
  const std::optional<int> rectId = CurrentRectId();
  // A condition that is never true, so the details show no rows when no calculation is current.
  const QString noRows = QStringLiteral("0 = 1");
  for (ResultsTableModel* details : {DataSource2, DataSource3}) {
    details->Post();  // an edit of the previous calculation's rows
    const QString link = QString::fromStdString(details->Table().LinkField);
    // For example, id 7 gives the filter "<LinkField> = 7" on each detail table.
    details->setFilter(rectId ? QStringLiteral("%1 = %2").arg(link).arg(*rectId) : noRows);
    // A failed select is reported, and the loop still goes on to the other detail model.
    if (!details->select()) ShowDatabaseError(details->lastError().text());
  }
  ShowDephlegmatorOfCurrent(rectId);
}

void TfmDbRect::ShowDephlegmatorOfCurrent(std::optional<int> rectId) {
  if (!rectId) {
    lbDephlegmator->clear();
    return;
  }
  std::optional<store::DephlDataRow> row;
  try {
    // May return no row; the setting text is still built from a calculation whose dephlegmator is
    // empty.
    row = store::LoadDephlegmator(dm_, *rectId);
  } catch (const store::DatabaseError& error) {
    lbDephlegmator->clear();
    ShowError(QString::fromStdString(error.what()));
    return;
  }
  store::StoredCalculation calculation;
  calculation.Dephlegmator = row;
  std::string text = std::string(kDephlegmatorWork(lang_)) +
                     DephlegmatorSettingText(store::SettingOf(calculation), lang_);
  // The heat load is added only when one is stored; for example, 12.5 is shown as "12.50" followed
  // by the kilowatt unit.
  if (row && row->DHeatLoad) {
    text += std::string(kHeatLoadLabel(lang_)) + Format("%.2f", *row->DHeatLoad) +
            std::string(kKilowatt(lang_));
  }
  lbDephlegmator->setText(QString::fromStdString(text));
}

void TfmDbRect::DataSource2DataChange() {
  const int row = DBGrid1->CurrentRow();
  // With no calculations or no current row, the previous titles and ReportRecNo are kept.
  if (DataSource1->rowCount() == 0 || row < 0) return;  // titles and ReportRecNo stay
  // ReportRecNo counts from 1: grid row 0 gives record number 1.
  dm_.ReportRecNo = row + 1;
  titles_ = store::RetitleGrids(store::InitDataFromRecord(DataSource1->record(row)));
  ApplyColumnLayout();
}

void TfmDbRect::ApplyColumnLayout() {
  // Without titles every grid keeps its field names, but each is still limited to its column
  // range.
  const bool titled = titles_.has_value();
  LayOutColumns(DBGrid1, titled ? &titles_->Calculations : nullptr, 0, 30);  // not RmolMass
  LayOutColumns(DBGrid2, titled ? &titles_->Streams : nullptr, 0, 12);
  LayOutColumns(DBGrid3, titled ? &titles_->Trays : nullptr, 1, 19);  // not TRes_Id
}

void TfmDbRect::DeleteCurrentCalculation() {
  const int row = DBGrid1->CurrentRow();
  if (row < 0) return;
  const std::optional<int> rectId = CurrentRectId();
  // A null id means the row exists only in the model.
  if (!rectId) {  // a row inserted and not posted yet: simply dropped
    DataSource1->revertRow(row);
    return;
  }
  // %1 is replaced by the calculation's id.
  const std::string question = Fill(kDeleteQuestion(lang_), {std::to_string(*rectId)});
  if (Dialog().ShowMessage(MessageKind::Confirmation, ButtonSet::YesNo, question,
                           Topic::FrontEnd) != Answer::Yes) {
    return;
  }
  try {
    DataSource1->revertAll();  // edits of the row being deleted
    // The delete goes to the database directly, not through the model, which is why the model is
    // read again afterwards.
    store::DeleteCalculation(dm_, *rectId);
  } catch (const store::DatabaseError& error) {
    ShowError(QString::fromUtf8(error.what()));
    return;
  }
  DataSource1->select();  // the next calculation moves into the current row
}

void TfmDbRect::BtnPictFmClick() {
  // A failed post stops here, so the picture is never drawn from data that differs from the grid.
  if (!DataSource1->Post()) return;
  const std::optional<int> rectId = CurrentRectId();
  if (!rectId) return;
  try {
    // If no calculation is found for the id, no signal is sent.
    if (const auto calculation = store::LoadCalculation(dm_, *rectId)) {
      emit PictorialFormRequested(*calculation);
    }
  } catch (const store::DatabaseError& error) {
    ShowError(QString::fromUtf8(error.what()));
  }
}

void TfmDbRect::btnReportClick() {
  if (!DataSource1->Post()) return;
  try {
    // The report uses ReportRecNo, the record recorded by the last streams change, not the current
    // id.
    if (const auto calculation = store::LoadCalculationAtRecordNumber(dm_, dm_.ReportRecNo)) {
      emit ReportRequested(*calculation);
    }
  } catch (const store::DatabaseError& error) {
    ShowError(QString::fromUtf8(error.what()));
  }
}

// Ctrl+Delete deletes only when the calculations grid has focus; every other key, including
// Escape, goes to QDialog.
void TfmDbRect::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::ControlModifier &&
      DBGrid1->hasFocus()) {
    DeleteCurrentCalculation();
    return;
  }
  QDialog::keyPressEvent(event);
}

void TfmDbRect::done(int result) {
  bool posted = true;
  for (ResultsTableModel* model : {DataSource1, DataSource2, DataSource3}) {
    // Post is called first, so every model is posted even after an earlier one has failed.
    posted = model->Post() && posted;
  }
  // The question comes only when some post failed; any answer but Yes keeps the window open.
  if (!posted &&
      Dialog().ShowMessage(MessageKind::Confirmation, ButtonSet::YesNo,
                           std::string(kDiscardQuestion(lang_)), Topic::FrontEnd) != Answer::Yes) {
    return;
  }
  QDialog::done(result);
}

void TfmDbRect::ShowError(const QString& message) {
  Dialog().ShowMessage(MessageKind::Error, ButtonSet::Ok, message.toStdString(), Topic::FrontEnd);
}

void TfmDbRect::ShowDatabaseError(const QString& reason) {
  // %1 is the database path and %2 the reason.
  ShowError(ToQt(kDatabaseFault(lang_)).arg(dm_.Path(), reason));
}

}  // namespace vexilor::gui
