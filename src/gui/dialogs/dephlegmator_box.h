// The part of the column data entry that says how the dephlegmator works:
// as documented (the heat load the global method leaves), total
// condensation, a reflux ratio or a heat load, with the value the last two
// need.
#pragma once

#include <QGroupBox>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/shell/dephlegmator_setting.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace vexilor::gui {

class DephlegmatorBox : public QGroupBox {
  Q_OBJECT
 public:
  explicit DephlegmatorBox(QWidget* parent = nullptr);

  //! Texts in the language lang; the choice stays as it is.
  void SetTexts(std::uint8_t lang);
  //! The setting chosen and typed, or the message that refuses it (the
  //! value field then has the focus, its text kept).
  std::optional<DephlegmatorSetting> Read(std::string& refusal) const;
  //! The focus on the value field when it is in use, else on the choice.
  void FocusSetting();

  QComboBox* Choice() const { return cbDephlegmator_; }
  QLineEdit* Value() const { return edDephlValue_; }

 private:
  //! The value field is in use for a reflux ratio and a heat load only.
  void ChoiceChanged();

  std::uint8_t lang_ = 1;
  QComboBox* cbDephlegmator_;
  QLineEdit* edDephlValue_;
  QLabel* valueLabel_;
};

}  // namespace vexilor::gui
