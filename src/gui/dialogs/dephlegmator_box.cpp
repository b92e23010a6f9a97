/*
 * Group box where the user picks how the dephlegmator works and types a value when that mode needs
 * one. The combo index maps directly to DephlegmatorMode, so the order of kChoices must follow the
 * enum. ChoiceChanged runs whenever the choice or the language changes. It enables the value field
 * and its label and sets the field's tooltip. Read turns the choice and the typed text into a
 * DephlegmatorSetting, or fills in a refusal message.
 */
#include "gui/dialogs/dephlegmator_box.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "engine/shell/lang.h"
#include "gui/dialogs/number_parsing.h"
#include "gui/dialogs/text_conversion.h"

namespace vexilor::gui {

namespace {

// Refusal used when a mode that needs a value has an empty value field.
constexpr TextPair kValueMissing{"Set the value for the work of the dephlegmator",
                                 "Задайте значение для работы дефлегматора"};
// The choices in the order of DephlegmatorMode.
constexpr TextPair kChoices[] = {
    {"heat load left by the global method", "тепловая нагрузка по глобальному методу"},
    {"total condensation", "полная конденсация"},
    {"reflux ratio", "флегмовое число"},
    {"heat load, kwt", "тепловая нагрузка, кВт"},
};

DephlegmatorMode ModeAt(int index) {
  // A combo with no current item reports -1, which is read as the first mode.
  return static_cast<DephlegmatorMode>(index < 0 ? 0 : index);
}

bool NeedsValue(DephlegmatorMode mode) {
  return mode == DephlegmatorMode::RefluxRatio || mode == DephlegmatorMode::HeatLoad;
}

}  // namespace

DephlegmatorBox::DephlegmatorBox(QWidget* parent) : QGroupBox(parent) {
  setObjectName(QStringLiteral("grbDephlegmator"));
  cbDephlegmator_ = new QComboBox(this);
  cbDephlegmator_->setObjectName(QStringLiteral("cbDephlegmator"));
  // The items start with empty texts and SetTexts fills them in. A language change therefore only
  // renames the items and keeps the current choice.
  for (int i = 0; i < static_cast<int>(std::size(kChoices)); ++i) cbDephlegmator_->addItem({});
  valueLabel_ = new QLabel(this);
  edDephlValue_ = new QLineEdit(this);
  edDephlValue_->setObjectName(QStringLiteral("edDephlValue"));
  // The buddy lets the label's mnemonic move the focus to the value field.
  valueLabel_->setBuddy(edDephlValue_);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(cbDephlegmator_, 2);
  layout->addWidget(valueLabel_);
  layout->addWidget(edDephlValue_, 1);
  connect(cbDephlegmator_, &QComboBox::currentIndexChanged, this, &DephlegmatorBox::ChoiceChanged);
  // Running it at construction leaves the value field disabled for the first mode, with no
  // tooltip.
  ChoiceChanged();
}

void DephlegmatorBox::SetTexts(std::uint8_t lang) {
  lang_ = lang;
  auto text = [lang](const TextPair& pair) { return DisplayText(pair(lang)); };
  setTitle(text({"The work of the dephlegmator", "Работа дефлегматора"}));
  for (int i = 0; i < static_cast<int>(std::size(kChoices)); ++i)
    cbDephlegmator_->setItemText(i, text(kChoices[i]));
  cbDephlegmator_->setToolTip(
      text({"How the top of the column works: as the global method leaves it, or fixed by you",
            "Как работает верх колонны: как оставит глобальный метод или как задано вами"}));
  valueLabel_->setText(text({"value", "значение"}));
  // Called again so the value field's tooltip also takes the new language.
  ChoiceChanged();
}

void DephlegmatorBox::ChoiceChanged() {
  const DephlegmatorMode mode = ModeAt(cbDephlegmator_->currentIndex());
  edDephlValue_->setEnabled(NeedsValue(mode));
  valueLabel_->setEnabled(NeedsValue(mode));
  // Every mode other than the reflux ratio gets the heat load hint, but the hint is shown only for
  // the two modes that need a value.
  const TextPair hint =
      mode == DephlegmatorMode::RefluxRatio
          ? TextPair{"Set the reflux ratio: the liquid returned to the top tray over the "
                     "distillate (for example 2)",
                     "Задайте флегмовое число: отношение флегмы, возвращаемой на верхнюю "
                     "тарелку, к дистилляту (например 2)"}
          : TextPair{"Set the heat load on the dephlegmator, kwt; negative: heat removed "
                     "(for example -500)",
                     "Задайте тепловую нагрузку на дефлегматор, кВт; отрицательная: тепло "
                     "отводится (например -500)"};
  edDephlValue_->setToolTip(NeedsValue(mode) ? DisplayText(hint(lang_)) : QString());
}

std::optional<DephlegmatorSetting> DephlegmatorBox::Read(std::string& refusal) const {
  DephlegmatorSetting setting;
  setting.Mode = ModeAt(cbDephlegmator_->currentIndex());
  // Modes without a value return with Value left at the setting's default.
  if (!NeedsValue(setting.Mode)) return setting;
  const QString typed = TrimBlanks(edDephlValue_->text());
  if (typed.isEmpty()) {
    refusal = kValueMissing(lang_);
    return std::nullopt;
  }
  const auto value = ParseReal(typed);
  if (!value) {
    // The refusal repeats the trimmed text after the common number-entry prefix.
    refusal = std::string(kNumberEntryError(lang_)) + FromQt(typed);
    return std::nullopt;
  }
  setting.Value = *value;
  return setting;
}

void DephlegmatorBox::FocusSetting() {
  if (edDephlValue_->isEnabled()) {
    edDephlValue_->selectAll();
    edDephlValue_->setFocus();
  } else {
    cbDephlegmator_->setFocus();
  }
}

}  // namespace vexilor::gui
