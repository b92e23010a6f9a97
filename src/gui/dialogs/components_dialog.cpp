/*
 * Dialog that shows the components of a mix as check boxes for the user to tick. Prepare must run
 * before the dialog is shown. It sets the caption, the prompt and the button text, and rebuilds
 * the check boxes from the request's item names. Ticks then reads their states in the same order
 * as those names. OK accepts only when at least one box is ticked; otherwise it beeps and warns in
 * the language the request gave.
 */
#include "gui/dialogs/components_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "engine/shell/lang.h"
#include "gui/dialogs/message_box.h"
#include "gui/dialogs/text_conversion.h"

namespace vexilor::gui {

namespace {

constexpr TextPair kSelectAll{"Select All", "Выбрать все"};
constexpr TextPair kNoComponentChosen{"Choose even one component of a mix",
                                      "Выберите хотя-бы один компонент смеси"};

}  // namespace

// The grid layout is created on the list frame, so the check boxes added later sit inside the
// sunken panel.
ComponentsDialog::ComponentsDialog(QWidget* parent)
    : QDialog(parent),
      prompt_(new QLabel(this)),
      list_(new QFrame(this)),
      listLayout_(new QGridLayout(list_)),
      ok_(new QPushButton(QStringLiteral("OK"), this)),
      selectAll_(new QPushButton(this)) {
  setObjectName(QStringLiteral("fmCheckListBox"));
  prompt_->setObjectName(QStringLiteral("lbPrompt"));
  prompt_->setWordWrap(true);
  prompt_->setMinimumWidth(380);
  list_->setObjectName(QStringLiteral("CheckListBox1"));
  list_->setFrameShape(QFrame::StyledPanel);
  list_->setFrameShadow(QFrame::Sunken);
  list_->setAutoFillBackground(true);
  list_->setBackgroundRole(QPalette::Base);
  ok_->setObjectName(QStringLiteral("btOk"));
  selectAll_->setObjectName(QStringLiteral("btSelectAll"));
  connect(ok_, &QPushButton::clicked, this, &ComponentsDialog::OkClicked);
  connect(selectAll_, &QPushButton::clicked, this, &ComponentsDialog::SelectAll);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(ok_);
  buttons->addStretch();
  buttons->addWidget(selectAll_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(prompt_);
  layout->addWidget(list_);
  layout->addLayout(buttons);
}

void ComponentsDialog::Prepare(const ComponentsRequest& request) {
  lang_ = request.Lang;
  setWindowTitle(ToQt(request.Caption));
  prompt_->setText(DisplayText(request.Prompt));
  selectAll_->setText(ToQt(kSelectAll(lang_)));

  // Deleting the boxes of an earlier request lets Prepare run again with a different list.
  for (QCheckBox* item : items_) delete item;
  items_.clear();
  // Two columns, filled down the first one, then down the second.
  const int count = static_cast<int>(request.ItemNames.size());
  // Five names give three per column: indices 0 to 2 go down column 0 and indices 3 and 4 go down
  // column 1. With no names the loop never runs, so the zero divisor is never used.
  const int perColumn = (count + 1) / 2;
  for (int index = 0; index < count; ++index) {
    auto* item = new QCheckBox(ToQt(request.ItemNames[static_cast<std::size_t>(index)]), list_);
    listLayout_->addWidget(item, index % perColumn, index / perColumn);
    items_.push_back(item);
  }
  adjustSize();
  // The focus starts on Select All.
  selectAll_->setFocus();
}

std::vector<bool> ComponentsDialog::Ticks() const {
  std::vector<bool> ticks;
  ticks.reserve(items_.size());
  // One entry per check box, in the order of the request's item names.
  for (const QCheckBox* item : items_) ticks.push_back(item->isChecked());
  return ticks;
}

void ComponentsDialog::SelectAll() {
  // The focus moves to OK, so Enter then accepts the full selection.
  ok_->setFocus();
  for (QCheckBox* item : items_) item->setChecked(true);
}

void ComponentsDialog::OkClicked() {
  for (const QCheckBox* item : items_) {
    if (item->isChecked()) {
      accept();
      return;
    }
  }
  // Without a ticked box the dialog stays open.
  QApplication::beep();
  ShowMessageBox(this, MessageKind::Warning, ButtonSet::Ok, std::string(kNoComponentChosen(lang_)));
}

}  // namespace vexilor::gui
