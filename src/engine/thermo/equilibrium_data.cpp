/*
 * Holds the shared equilibrium tables and work arrays, plus two steps that feed the fitting.
 * SelectEquil copies one pair's measured points from EquilBase into EquilWork, converting each
 * temperature with ReducedOf, after checking that the pair fits the fixed-size arrays. MergeGroups
 * joins the UNIFAC groups of a mixture's components and drops repeated (number, letter) groups. It
 * then builds the list of distinct main-group numbers from what remains.
 */
#include "engine/thermo/equilibrium_data.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/shell/lang.h"
#include "engine/shell/physical_units.h"
#include "engine/shell/user_dialog.h"
#include "engine/thermo/vle_params.h"

namespace vexilor {

std::vector<MIX> EquilBase;
EquilWorkArrays EquilWork;
std::array<std::array<Real, kLiteratureMainGroups>, kLiteratureMainGroups> LiteratureGroupTable{};

namespace {

constexpr TextPair kTooManyPoints{
    "Equilibrium data of the pair %1 hold %2 points, no more than %3 can be used",
    "Равновесные данные пары %1 содержат %2 точек, допустимо не более %3"};

// at() throws std::out_of_range for an index past the end of ComponentBase.
std::string ComponentName(std::uint16_t index) {
  return NameByLang(ComponentBase.at(index));
}

// Removes later duplicates of every entry in place, keeping the first
// occurrence where it stands. After a removal the entries behind move up by
// one and the comparison continues with the entry that moved into the gap.
template <typename Same, typename Remove>
void RemoveLaterDuplicates(int& count, Same same, Remove remove) {
  for (int i = 0; i < count; ++i) {
    int j = i + 1;
    while (j < count) {
      if (same(i, j)) {
        remove(j, count);
        --count;
      } else {
        ++j;
      }
    }
  }
}

}  // namespace

void SelectEquil(UserDialog& dialog, std::uint16_t i, std::uint16_t j) {
  const Equil& pair = EquilBase.at(i).Row.at(j);
  // This check comes before the vector-size check, so an oversized pair gets the user message
  // naming it rather than the logic_error.
  if (pair.NPts > kMaxEquilPoints) {
    const std::string pairName = ComponentName(i) + " - " + ComponentName(j);
    EndProgram(dialog, MessageKind::Error, ButtonSet::Ok,
               Fill(kTooManyPoints.Get(),
                    {pairName, std::to_string(pair.NPts), std::to_string(kMaxEquilPoints)}),
               Topic::TooManyPoints);
  }
  // The loop below reads NPts entries of each vector, so shorter vectors would be read past their
  // ends.
  if (pair.X.size() < pair.NPts || pair.Y.size() < pair.NPts || pair.T.size() < pair.NPts)
    throw std::logic_error("equilibrium pair holds fewer points than NPts");
  EquilWork.NPts = pair.NPts;
  EquilWork.P = pair.P;
  EquilWork.WilsonInit = pair.WilsonInit;
  EquilWork.UniquacInit = pair.UniquacInit;
  EquilWork.NrtlInit = pair.NrtlInit;
  // Entries of EquilWork beyond NPts keep the values of whatever pair was loaded before.
  for (std::size_t k = 0; k < pair.NPts; ++k) {
    EquilWork.Tau[k] = ReducedOf(pair.T[k]);
    EquilWork.X[k] = pair.X[k];
    EquilWork.Y[k] = pair.Y[k];
  }
}

MixtureGroups MergeGroups(int n, std::span<const GroupBlock> blocks) {
  struct Entry {
    std::uint8_t Number;
    char Letter;
    Real Q;
    Real R;
  };
  // All groups of up to four components before the duplicates go.
  std::array<Entry, kMaxComponents * kMaxGroups> entries{};
  int count = 0;
  // A negative n gives no components; an n above the number of blocks or kMaxComponents is cut to
  // that limit.
  const int components = std::clamp<int>(n, 0, std::min<int>(blocks.size(), kMaxComponents));
  for (int c = 0; c < components; ++c) {
    const GroupBlock& block = blocks[c];
    const int groups = std::min<int>(block.G, kMaxGroups);
    for (int k = 0; k < groups; ++k)
      entries[count++] = {block.Numbers[k], block.Letters[k], block.Q[k], block.R[k]};
  }

  RemoveLaterDuplicates(
      count,
      [&](int a, int b) {
        return entries[a].Number == entries[b].Number && entries[a].Letter == entries[b].Letter;
      },
      [&](int at, int size) {
        std::copy(entries.begin() + at + 1, entries.begin() + size, entries.begin() + at);
      });
  // The limit is checked only after duplicates are removed, because entries holds every group of
  // every component and only distinct groups must fit MixtureGroups.
  if (count > kMaxGroups)
    throw std::length_error("the mixture has " + std::to_string(count) +
                            " UNIFAC groups, more than " + std::to_string(kMaxGroups));

  MixtureGroups merged;
  merged.G = static_cast<std::uint8_t>(count);
  for (int k = 0; k < count; ++k) {
    merged.Numbers[k] = entries[k].Number;
    merged.Letters[k] = entries[k].Letter;
    merged.Q[k] = entries[k].Q;
    merged.R[k] = entries[k].R;
  }

  int mainCount = count;
  // Main groups start as the whole number list and are deduplicated by number alone. For example,
  // groups (1,'a'), (1,'b'), (2,'a') give G 3, main groups 1 and 2, and MainGroupCount 2.
  merged.MainGroups = merged.Numbers;
  RemoveLaterDuplicates(
      mainCount, [&](int a, int b) { return merged.MainGroups[a] == merged.MainGroups[b]; },
      [&](int at, int size) {
        std::copy(merged.MainGroups.begin() + at + 1, merged.MainGroups.begin() + size,
                  merged.MainGroups.begin() + at);
      });
  // Removals shift entries forward and leave stale numbers behind the distinct ones, so those
  // slots are zeroed.
  std::fill(merged.MainGroups.begin() + mainCount, merged.MainGroups.end(), std::uint8_t{0});
  merged.MainGroupCount = static_cast<std::uint8_t>(mainCount);
  return merged;
}

}  // namespace vexilor
