// The OK pass of the column data entry dialog: the whole form is read in a
// fixed order, and the first field or cell that cannot be used stops the
// pass with its message, leaving the dialog open.
#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <algorithm>

#include "engine/shell/lang.h"
#include "gui/dialogs/column_entry_dialog.h"
#include "gui/dialogs/column_entry_texts.h"
#include "gui/dialogs/dephlegmator_box.h"
#include "gui/dialogs/message_box.h"
#include "gui/dialogs/number_parsing.h"
#include "gui/dialogs/string_grid.h"
#include "gui/dialogs/text_conversion.h"

namespace vexilor::gui {

namespace {
// Shown both for an empty cell and for a stream count that is 0.
constexpr TextPair kAllFieldsFilled{"All fields of this tables should be filled",
                                    "Все поля этих таблиц должны быть заполнены"};
}  // namespace

// Beeps before the message. Moving the focus is left to the caller.
void ColumnEntryDialog::Refuse(MessageKind kind, const std::string& message) {
  QApplication::beep();
  ShowMessageBox(this, kind, ButtonSet::Ok, message);
}

// When the radio group is disabled, the heating kind stays as Prepare copied it from the request.
// The steps run in order (empty fields, steam, total, grids, dephlegmator, run check), and the
// dialog is accepted only when every step passes.
void ColumnEntryDialog::OkClicked() {
  const std::uint8_t lang = request_.Lang;
  if (RadioGroup1_->isEnabled())
    result_.HeatingKind = liveSteam_->isChecked() ? Heating::Live : Heating::Dead;

  const struct {
    bool empty;
    TextPair message;
  } emptyChecks[] = {
      {edSteamCons_->text().isEmpty() || edSteamPress_->text().isEmpty(),
       {"One of parameters of the heating steam is not set",
        "Не задан один из параметров греющего пара"}},
      {edTotalNumb_->text().isEmpty(),
       {"Set total number of column trays", "Задайте общее число тарелок колонны"}},
      {edFeedNumb_->text().isEmpty(),
       {"Set number of Feed trays of the column", "Задайте число тарелок питания колонны"}},
      {edCatchNumb_->text().isEmpty(),
       {"Set number of Catch trays of the column", "Задайте число тарелок отбора колонны"}},
  };
  // Only the first empty field in the list is reported.
  for (const auto& check : emptyChecks) {
    if (check.empty) {
      Refuse(MessageKind::Warning, std::string(check.message(lang)));
      return;
    }
  }
  if (!ReadSteam() || !CheckTotalForOk()) return;

  const auto trays = static_cast<std::size_t>(result_.TotalNumb) + 2;
  // Sized only after the total is confirmed: CompCount vectors of total + 2 zeros, so a total of
  // 10 with CompCount 3 gives 3 × 12. The feed grid fills rows 0 to CompCount − 2 through column −
  // 3, and the last row stays zero.
  result_.FeedConc.assign(request_.CompCount, std::vector<Real>(trays, 0));
  if (!ReadFeedGrid() || !ReadCatchGrid() || !ReadDephlegmator() || !CheckEntryForRun()) return;
  accept();
}

bool ColumnEntryDialog::ReadDephlegmator() {
  std::string refusal;
  // Read returns nullopt on failure and puts its message in refusal.
  const auto setting = dephlegmator_->Read(refusal);
  if (!setting) {
    Refuse(MessageKind::Error, refusal);
    dephlegmator_->FocusSetting();
    return false;
  }
  result_.Dephlegmator = *setting;
  return true;
}

bool ColumnEntryDialog::CheckEntryForRun() {
  // The check works on the already read result_, so each earlier step must have succeeded before
  // it runs.
  const auto fault = FindColumnEntryFault(result_, request_.CompCount, request_.Lang);
  if (!fault) return true;
  Refuse(MessageKind::Warning, fault->Message);
  FocusFault(*fault);
  return false;
}

void ColumnEntryDialog::FocusFault(const ColumnEntryFault& fault) {
  auto focusField = [](QLineEdit* field) {
    field->selectAll();
    field->setFocus();
  };
  auto focusCell = [&fault](StringGrid* grid) {
    // A negative Stream means the fault lies with the grid as a whole, so only the grid gets
    // focus. Otherwise, stream s opens row s + 2, and never column 0, which only numbers the rows.
    if (fault.Stream < 0) {
      grid->setFocus();
      return;
    }
    grid->ResumeEditing(std::max(fault.Column, 1), fault.Stream + 2);
  };
  switch (fault.Field) {
    case EntryField::SteamCons:
      focusField(edSteamCons_);
      break;
    case EntryField::SteamPress:
      focusField(edSteamPress_);
      break;
    case EntryField::TotalNumb:
      focusField(edTotalNumb_);
      break;
    case EntryField::FeedGrid:
      focusCell(strGrFeed_);
      break;
    case EntryField::CatchGrid:
      focusCell(strGrCatch_);
      break;
    case EntryField::Dephlegmator:
      dephlegmator_->FocusSetting();
      break;
    // For a fault of the whole entry, the focus stays where it is.
    case EntryField::Whole:
      break;
  }
}

bool ColumnEntryDialog::ReadSteam() {
  // Each value is written through the pointer once its field parses. The first field that fails
  // stops the pass, so the pressure is never read while the consumption is bad.
  for (auto [field, value] : {std::pair{edSteamCons_, &result_.SteamCons},
                              std::pair{edSteamPress_, &result_.SteamPress}}) {
    const auto parsed = ParseReal(TrimBlanks(field->text()));
    if (!parsed) {
      // The conversion error of the number reader, which names the text.
      Refuse(MessageKind::Error,
             "'" + FromQt(TrimBlanks(field->text())) + "' is not a valid floating point value");
      field->setFocus();
      return false;
    }
    *value = *parsed;
  }
  return true;
}

bool ColumnEntryDialog::CheckTotalForOk() {
  // The total may have been refused (kept as 0) or changed without a key
  // (pasted): it is read again, and a column that the solver cannot hold
  // or that has no trays is refused here.
  const auto total = ParseInteger(TrimBlanks(edTotalNumb_->text()));
  // With maxTrays_ 40, both "41" and "0" are refused here.
  if (!total || *total < 1 || *total > maxTrays_) {
    Refuse(MessageKind::Warning, TotalOutOfRangeMessage(request_.Lang, maxTrays_));
    edTotalNumb_->selectAll();
    edTotalNumb_->setFocus();
    return false;
  }
  result_.TotalNumb = static_cast<std::uint16_t>(*total);
  // The same slots as CheckTotalNumb creates. Values already stored on existing slots are kept.
  const auto trays = static_cast<std::size_t>(result_.TotalNumb) + 2;
  result_.FeedCons.resize(trays, 0);
  result_.CatchCons.resize(trays, 0);
  return true;
}

// Returns true when the cell was blank after trimming and has been refused. setCurrentCell takes
// the row first, unlike Cell and ResumeEditing.
bool ColumnEntryDialog::CellEmptyRefused(StringGrid* grid, int col, int row,
                                         bool focusGridOnEmpty) {
  if (!TrimBlanks(grid->Cell(col, row)).isEmpty()) return false;
  if (focusGridOnEmpty) {
    grid->setFocus();
    grid->setCurrentCell(row, col);
  }
  Refuse(MessageKind::Warning, std::string(kAllFieldsFilled(request_.Lang)));
  return true;
}

bool ColumnEntryDialog::ReadTray(StringGrid* grid, int row, bool focusGridOnEmpty,
                                 std::uint8_t& tray) {
  if (CellEmptyRefused(grid, 1, row, focusGridOnEmpty)) return false;
  const QString text = grid->Cell(1, row);
  const auto value = ParseInteger(TrimBlanks(text));
  if (!value) {
    ReportNumberEntryError(this, request_.Lang, text);
    grid->ResumeEditing(1, row);
    return false;
  }
  // Tray numbers index the flow and concentration tables: only the still
  // (0), the trays and the dephlegmator (N + 1) exist.
  const int highestTray = result_.TotalNumb + 1;
  if (*value < 0 || *value > highestTray) {
    Refuse(MessageKind::Warning, TrayOutOfRangeMessage(request_.Lang, highestTray));
    grid->ResumeEditing(1, row);
    return false;
  }
  tray = static_cast<std::uint8_t>(*value);
  return true;
}

bool ColumnEntryDialog::ReadCellReal(StringGrid* grid, int col, int row, bool focusGridOnEmpty,
                                     Real& value) {
  if (CellEmptyRefused(grid, col, row, focusGridOnEmpty)) return false;
  const QString text = grid->Cell(col, row);
  const auto parsed = ParseReal(TrimBlanks(text));
  if (!parsed) {
    ReportNumberEntryError(this, request_.Lang, text);
    grid->ResumeEditing(col, row);
    return false;
  }
  value = *parsed;
  return true;
}

bool ColumnEntryDialog::ReadFeedGrid() {
  // A count that was cleared or refused left FeedNumb at 0, and the feed grid cannot be read
  // without streams.
  if (result_.FeedNumb == 0) {
    strGrFeed_->setFocus();
    Refuse(MessageKind::Warning, std::string(kAllFieldsFilled(request_.Lang)));
    return false;
  }
  result_.FeedTrays.assign(result_.FeedNumb, 0);
  // Column by column: every tray number is read before the flows and
  // concentrations that are stored on it.
  for (int col = 1; col < strGrFeed_->columnCount(); ++col) {
    for (int stream = 0; stream < result_.FeedNumb; ++stream) {
      const int row = stream + 2;
      std::uint8_t& tray = result_.FeedTrays[static_cast<std::size_t>(stream)];
      if (col == 1) {
        if (!ReadTray(strGrFeed_, row, true, tray)) return false;
        continue;
      }
      Real value = 0;
      if (!ReadCellReal(strGrFeed_, col, row, true, value)) return false;
      if (col == 2) {
        result_.FeedCons[tray] = value;
      } else {
        result_.FeedConc[static_cast<std::size_t>(col - 3)][tray] = value;
      }
    }
  }
  return true;
}

bool ColumnEntryDialog::ReadCatchGrid() {
  // The catch grid gets no focus on this refusal, and its empty cells do not move focus either
  // (focusGridOnEmpty is false).
  if (result_.CatchNumb == 0) {
    Refuse(MessageKind::Warning, std::string(kAllFieldsFilled(request_.Lang)));
    return false;
  }
  result_.CatchTrays.assign(result_.CatchNumb, 0);
  // All tray numbers are read before any flow. Flows are then stored at their trays, and a
  // repeated tray keeps the last stream's flow.
  for (int stream = 0; stream < result_.CatchNumb; ++stream) {
    if (!ReadTray(strGrCatch_, stream + 2, false,
                  result_.CatchTrays[static_cast<std::size_t>(stream)])) {
      return false;
    }
  }
  for (int stream = 0; stream < result_.CatchNumb; ++stream) {
    Real value = 0;
    if (!ReadCellReal(strGrCatch_, 2, stream + 2, false, value)) return false;
    result_.CatchCons[result_.CatchTrays[static_cast<std::size_t>(stream)]] = value;
  }
  return true;
}

}  // namespace vexilor::gui
