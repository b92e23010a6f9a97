#include "gui/dialogs/string_grid.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

namespace vexilor::gui {
namespace {

// A grid of two data rows and three data columns between two fields, as
// in a form that is filled with the keyboard.
class StringGridKeyboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* layout = new QVBoxLayout(&form);
    before = new QLineEdit(&form);
    grid = new StringGrid(&form);
    after = new QLineEdit(&form);
    layout->addWidget(before);
    layout->addWidget(grid);
    layout->addWidget(after);
    grid->SetShape(4, 4, 1, 2);
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  }

  // Presses a key where the focus is and lets the grid settle.
  void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    QCoreApplication::processEvents();
  }
  std::pair<int, int> Current() const {
    return {grid->currentIndex().column(), grid->currentIndex().row()};
  }
  bool InGrid() const {
    QWidget* focused = QApplication::focusWidget();
    return focused == grid || grid->isAncestorOf(focused);
  }

  QWidget form;
  QLineEdit* before = nullptr;
  StringGrid* grid = nullptr;
  QLineEdit* after = nullptr;
};

TEST_F(StringGridKeyboardTest, TabWalksTheDataCellsAndLeavesAfterTheLast) {
  grid->setFocus();
  EXPECT_EQ(Current(), std::make_pair(1, 2));
  const std::pair<int, int> order[] = {{2, 2}, {3, 2}, {1, 3}, {2, 3}, {3, 3}};
  for (const auto& cell : order) {
    // Typing opens the cell's editor; Tab commits it and moves on.
    QTest::keyClicks(QApplication::focusWidget(), "7");
    Press(Qt::Key_Tab);
    EXPECT_EQ(Current(), cell);
    EXPECT_TRUE(InGrid());
  }
  QTest::keyClicks(QApplication::focusWidget(), "9");
  Press(Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), after);
  EXPECT_EQ(grid->Cell(3, 3), QStringLiteral("9"));
  EXPECT_EQ(grid->Cell(1, 3), QStringLiteral("7"));
}

TEST_F(StringGridKeyboardTest, ShiftTabFromTheFirstDataCellLeavesBackwards) {
  grid->setFocus();
  grid->setCurrentCell(2, 2);
  Press(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(Current(), std::make_pair(1, 2));
  Press(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), before);
}

}  // namespace
}  // namespace vexilor::gui
