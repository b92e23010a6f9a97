/*
 * A table grid with fixed title rows at the top and title columns at the left, and editable data
 * cells. Its methods take the column before the row. The delegate commits each keystroke into the
 * cell and emits TextTyped. The grid relays this as CellTyped through a queued connection, so a
 * handler may show a message box. Tab and Shift+Tab walk the data cells in reading order and leave
 * the grid past either end. ResumeEditing reopens the editor after such a message, and the two
 * free functions beep and show an error for bad number text.
 */
#include "gui/dialogs/string_grid.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>

#include "engine/shell/lang.h"
#include "gui/dialogs/message_box.h"
#include "gui/dialogs/number_parsing.h"
#include "gui/dialogs/text_conversion.h"

namespace vexilor::gui {

namespace {

constexpr TextPair kWrongSymbol{"Wrong symbol at input of number ",
                                "Неправильный символ при вводе числа "};

}  // namespace

QWidget* TypedCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const {
  // Only line edits get the per-keystroke hook; any other kind of editor comes from a fresh
  // default call.
  auto* editor = qobject_cast<QLineEdit*>(QStyledItemDelegate::createEditor(parent, option, index));
  if (editor == nullptr) return QStyledItemDelegate::createEditor(parent, option, index);
  editor->setFrame(false);
  // textEdited fires only for the user's typing, so SetCell and other programmatic changes do not
  // reach CellTyped.
  connect(editor, &QLineEdit::textEdited, this, [this, editor, index](const QString& text) {
    // The text is committed first so that a CellTyped handler reading Cell already sees what was
    // typed. The const_cast is needed because createEditor is const.
    emit const_cast<TypedCellDelegate*>(this)->commitData(editor);
    emit TextTyped(index, text);
  });
  return editor;
}

StringGrid::StringGrid(QWidget* parent)
    : QTableWidget(parent), delegate_(new TypedCellDelegate(this)) {
  setItemDelegate(delegate_);
  horizontalHeader()->hide();
  verticalHeader()->hide();
  // Fixed sections with a minimum of one pixel keep every width and height exactly as set.
  for (QHeaderView* header : {horizontalHeader(), verticalHeader()}) {
    header->setMinimumSectionSize(1);
    header->setSectionResizeMode(QHeaderView::Fixed);
  }
  // Sections include the grid line, so a row is one pixel more than its
  // default height, as the grid's sizing arithmetic counts it.
  verticalHeader()->setDefaultSectionSize(kDefaultRowHeight + 1);
  horizontalHeader()->setDefaultSectionSize(kDefaultColWidth + 1);
  setShowGrid(true);
  setSelectionMode(QAbstractItemView::ContiguousSelection);
  // With every edit trigger, typing into a selected cell opens its editor directly.
  setEditTriggers(QAbstractItemView::AllEditTriggers);
  setTabKeyNavigation(true);
  setWordWrap(false);
  // The check of a typed text may show a message, which closes the editor;
  // it runs once the editor has finished handling the key.
  connect(
      delegate_, &TypedCellDelegate::TextTyped, this,
      [this](const QModelIndex& index, const QString& text) {
        emit CellTyped(index.column(), index.row(), text);
      },
      Qt::QueuedConnection);
}

// Cells that already exist keep their text but are restyled, because the fixed counts may have
// changed.
void StringGrid::SetShape(int colCount, int rowCount, int fixedCols, int fixedRows) {
  fixedCols_ = fixedCols;
  fixedRows_ = fixedRows;
  setColumnCount(colCount);
  setRowCount(rowCount);
  for (int col = 0; col < colCount; ++col) {
    for (int row = 0; row < rowCount; ++row) {
      QTableWidgetItem* cell = item(row, col);
      if (cell == nullptr) {
        cell = new QTableWidgetItem;
        setItem(row, col, cell);
      }
      StyleCell(cell, col, row);
    }
  }
  // Column 0 keeps its own width whenever the shape changes, with one pixel added for the grid
  // line.
  if (colCount > 0) setColumnWidth(0, firstColumnWidth_ + 1);
  // The current cell is a data cell, never a title.
  const QModelIndex current = currentIndex();
  // The current cell moves only when the grid has at least one data cell.
  if ((!current.isValid() || current.column() < fixedCols || current.row() < fixedRows) &&
      colCount > fixedCols && rowCount > fixedRows) {
    setCurrentCell(fixedRows, fixedCols);
  }
}

QModelIndex StringGrid::NeighbourDataCell(bool next) const {
  const QModelIndex current = currentIndex();
  if (!current.isValid()) return {};
  int col = current.column();
  int row = current.row();
  const int dataCols = columnCount() - fixedCols_;
  if (dataCols <= 0) return {};
  // The cells in reading order, numbered from the first data cell.
  int position = (row - fixedRows_) * dataCols + (col - fixedCols_);
  position += next ? 1 : -1;
  // With no data rows, cells is zero or less and every position is refused.
  const int cells = dataCols * (rowCount() - fixedRows_);
  if (position < 0 || position >= cells) return {};
  row = fixedRows_ + position / dataCols;
  col = fixedCols_ + position % dataCols;
  return model()->index(row, col);
}

QModelIndex StringGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
  // Tab and Shift+Tab produce MoveNext and MovePrevious; every other move keeps the table's own
  // behaviour.
  if (action == MoveNext || action == MovePrevious) return NeighbourDataCell(action == MoveNext);
  return QTableWidget::moveCursor(action, modifiers);
}

void StringGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  const bool tabbing = hint == QAbstractItemDelegate::EditNextItem ||
                       hint == QAbstractItemDelegate::EditPreviousItem;
  // Editors closed for any reason other than Tab, and Tab with a neighbouring data cell, take the
  // normal path.
  if (!tabbing || NeighbourDataCell(hint == QAbstractItemDelegate::EditNextItem).isValid()) {
    QTableWidget::closeEditor(editor, hint);
    return;
  }
  // Tab in the last cell (Shift+Tab in the first) leaves the grid.
  QTableWidget::closeEditor(editor, QAbstractItemDelegate::NoHint);
  // The focus goes to the next or previous widget in the window's tab order.
  focusNextPrevChild(hint == QAbstractItemDelegate::EditNextItem);
}

void StringGrid::SetFirstColumnWidth(int width) {
  firstColumnWidth_ = width;
  if (columnCount() > 0) setColumnWidth(0, width + 1);
}

// Title cells are enabled only, so they can be neither selected nor edited, and they are painted
// in the button colour.
void StringGrid::StyleCell(QTableWidgetItem* cell, int col, int row) const {
  const bool fixed = col < fixedCols_ || row < fixedRows_;
  Qt::ItemFlags flags = Qt::ItemIsEnabled;
  if (!fixed) flags |= Qt::ItemIsSelectable | Qt::ItemIsEditable;
  cell->setFlags(flags);
  cell->setBackground(fixed ? palette().button() : palette().base());
}

QString StringGrid::Cell(int col, int row) const {
  const QTableWidgetItem* cell = item(row, col);
  // A position without an item reads as an empty string.
  return cell == nullptr ? QString() : cell->text();
}

void StringGrid::SetCell(int col, int row, const QString& text) {
  QTableWidgetItem* cell = item(row, col);
  // A missing item is created and styled like the cells SetShape makes.
  if (cell == nullptr) {
    cell = new QTableWidgetItem;
    setItem(row, col, cell);
    StyleCell(cell, col, row);
  }
  cell->setText(text);
}

void StringGrid::ResumeEditing(int col, int row) {
  setFocus();
  const QModelIndex index = model()->index(row, col);
  if (!index.isValid()) return;
  setCurrentIndex(index);
  // The editor was closed when the message took the focus; open it again
  // once the focus has settled.
  QTimer::singleShot(0, this, [this, index] {
    // The index and its editable flag are checked again when the timer fires, since the grid may
    // have changed in between.
    if (!index.isValid() || !(index.flags() & Qt::ItemIsEditable)) return;
    if (indexWidget(index) == nullptr) edit(index);
    // The caret goes to the end without selecting, so typing continues after the kept text.
    if (auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget())) editor->end(false);
  });
}

void StringGrid::SetDefaultColumnWidth(int width) {
  defaultColWidth_ = width;
  // One pixel is added for the grid line, as in the constructor.
  horizontalHeader()->setDefaultSectionSize(width + 1);
}

int StringGrid::ScrollBarExtent() const {
  // The style's scroll bar width, for callers that size the grid to fit.
  return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
}

bool AcceptTypedNumber(QWidget* parent, std::uint8_t lang, const QString& text) {
  const QString trimmed = TrimBlanks(text);
  // An empty text, or one that can still grow into a number, passes. Anything else beeps and shows
  // an error naming the text as typed, not trimmed, and returns false.
  if (trimmed.isEmpty() || IsRealPrefix(trimmed)) return true;
  QApplication::beep();
  ShowMessageBox(parent, MessageKind::Error, ButtonSet::Ok,
                 std::string(kWrongSymbol(lang)) + FromQt(text));
  return false;
}

void ReportNumberEntryError(QWidget* parent, std::uint8_t lang, const QString& text) {
  QApplication::beep();
  // Same beep and error box as a wrong symbol, with the number-entry prefix instead.
  ShowMessageBox(parent, MessageKind::Error, ButtonSet::Ok,
                 std::string(kNumberEntryError(lang)) + FromQt(text));
}

}  // namespace vexilor::gui
