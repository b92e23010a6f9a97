// Helpers shared by the solver tests.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>

#include "engine/shell/real.h"
#include "engine/shell/user_dialog.h"
#include "support/scripted_dialog.h"

namespace vexilor::testing {

//! A SolverVector holding the given leading values, zeros after them.
inline SolverVector Vec(std::initializer_list<Real> values) {
  SolverVector v{};
  std::copy(values.begin(), values.end(), v.begin());
  return v;
}

//! Names the instances of a parameterised test after the name field of
//! their case.
inline constexpr auto kCaseName = [](const auto& info) { return std::string(info.param.name); };

//! A scripted dialog for every test of the fixture, to pass to the solvers,
//! so that a message they show is recorded (and one not scripted fails).
class ScriptedDialogTest : public ::testing::Test {
 protected:
  ScriptedDialog dialog;
};

}  // namespace vexilor::testing
