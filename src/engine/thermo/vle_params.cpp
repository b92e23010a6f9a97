/*
 * Defines the global VLE parameter set, the chosen component names and their constants, and maps
 * each activity model to its display name.
 */
#include "engine/thermo/vle_params.h"

namespace vexilor {

TVLEParams VLEParams;
std::array<std::string, kMaxComponents> CompNames;
ComponentConstants CompConstants;

std::string_view ModelNameOf(ActivityModel model) {
  switch (model) {
    case ActivityModel::Unifac:
      return "UNIFAC";
    case ActivityModel::Nrtl:
      return "NRTL";
    case ActivityModel::Uniquac:
      return "UNIQUAC";
    case ActivityModel::Wilson:
      return "Wilson";
  }
  // Reached only by a value that is none of the four enumerators; the empty view is how callers
  // tell it apart.
  return {};
}

}  // namespace vexilor
