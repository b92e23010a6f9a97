// Runs a generated column design through the rectification run of the
// program, as the command line answers its questions, with parameters
// estimated from the built-in data once per mixture and model.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/column/rectification_run.h"
#include "engine/shell/results_text.h"
#include "engine/thermo/vle_params.h"
#include "support/column_designs.h"

namespace vexilor::testing {

//! The parameters of a model letter (W, N, Q, F: UNIFAC main groups fitted)
//! estimated from the built-in measurements for the components (database
//! indexes, ascending); CompNames and the component constants are set too.
TVLEParams EstimatedParameters(const std::vector<std::uint16_t>& components,
                               ActivityModel modelLetter);

//! VLE data files of estimated parameters, one per mixture and model,
//! written into a folder on first use.
class ParameterFiles {
 public:
  explicit ParameterFiles(std::string folder) : folder_(std::move(folder)) {}
  //! The file for the design's components and model (estimated now if new).
  const std::string& For(const ColumnDesign& design);

 private:
  std::string folder_;
  std::map<std::pair<std::vector<std::uint16_t>, ActivityModel>, std::string> files_;
};

//! Parameter files in a temporary folder of this process, removed at its
//! end: for tests, which estimate each mixture and model once.
ParameterFiles& TemporaryParameterFiles();

struct DesignRun {
  RunResult Result;
  LineList Text;
  double Seconds = 0;
};

//! One run of the design with the dephlegmator setting given.
DesignRun RunDesign(const ColumnDesign& design, const std::string& vleFile,
                    const DephlegmatorSetting& setting);

//! The setting of a mode for the design with its own reflux ratio or heat
//! load, drawn whatever the steam can give.
DephlegmatorSetting SettingFor(const ColumnDesign& design, DephlegmatorMode mode);

//! The reflux ratio or heat load a sensible engineer asks for: the share
//! ShareOfTotal of those of the design's column with total condensation
//! (totalRun, solved), as typed (hundredths, tenths of a kW).
DephlegmatorSetting SensibleSettingFor(const ColumnDesign& design, DephlegmatorMode mode,
                                       const FinishedRun& totalRun);

}  // namespace vexilor::testing
