/*
 * Pure arithmetic behind the pictures. TrayPitch, DomeHeight and BaseLine fix the page geometry
 * from the tray count. ScaleProfile turns one row of values into a ProfileScale, from which
 * PixelX, PixelY and the tick functions take their positions. CurveCuts splits the trays at the
 * streams, and CurvePixels samples a Lagrange polynomial over each piece.
 */
#include "render/pictures/profile_math.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace vexilor::render {
namespace {

// Below this a value range counts as none at all.
constexpr double kFlatRange = 1e-10;
// Drawing positions are kept within this many pixels of the origin.
constexpr double kPixelLimit = 1e9;

// More points give sparser labels: up to 10 points every second value tick is labelled, up to 20
// every third, and beyond that every fourth.
int LabelEveryValueTick(int points) {
  return points <= 10 ? 2 : points <= 20 ? 3 : 4;
}
int LabelEveryTrayTick(int points) {
  return points <= 10 ? 1 : points <= 30 ? 2 : 3;
}

// Coarser steps for longer profiles keep the number of polynomial evaluations down; a 5-tray piece
// at 0.01 gives 500 samples.
double CurveStepFor(int points) {
  if (points <= 10) return 0.01;
  if (points <= 20) return 0.02;
  if (points <= 30) return 0.04;
  if (points <= 40) return 0.05;
  return 0.06;
}

}  // namespace

int RoundHalfEven(double value) {
  // NaN gives 0, and the clamp keeps the cast to int in range for infinities and huge values.
  if (std::isnan(value)) return 0;
  value = std::clamp(value, -kPixelLimit, kPixelLimit);
  const double below = std::floor(value);
  const double fraction = value - below;
  double rounded = below;
  if (fraction > 0.5) {
    rounded = below + 1;
  } else if (fraction == 0.5) {
    // At an exact half the even neighbour wins: 2.5 gives 2, 3.5 gives 4, and -2.5 has below -3,
    // which is odd, so it gives -2.
    rounded = std::fmod(below, 2.0) == 0 ? below : below + 1;
  }
  return static_cast<int>(rounded);
}

int TrayPitch(int trayCount, int bottom) {
  if (trayCount <= 10) return 20;
  if (trayCount <= 22) return 18;
  // With a bottom of 600, 40 trays give 435 / 43 = 10.1, a pitch of 10; 100 trays give 435 / 103 =
  // 4.2, a pitch of 4.
  return RoundHalfEven(static_cast<double>(bottom - 165) / (trayCount + 3));
}

int DomeHeight(int trayPitch) {
  return RoundHalfEven(trayPitch / 1.5);
}

int BaseLine(int bottom, int trayCount, int trayPitch, int domeHeight) {
  const int columnHeight = (trayCount + 1) * trayPitch + 2 * domeHeight + 6;
  // The column height is the span of the trays plus both domes and 6 pixels. For 10 trays, a pitch
  // of 20 and a dome of 13 this is 252, so in an area 600 high the base line is 600 - 174 = 426.
  return bottom - RoundHalfEven((bottom - columnHeight) / 2.0);
}

int ProfileScale::PixelX(double value) const {
  return X + 14 + RoundHalfEven((value - VMin) * SV);
}

int ProfileScale::PixelY(double tray) const {
  return Y - 14 - RoundHalfEven(tray * ST);
}

ProfileScale ScaleProfile(std::span<const double> values, int x, int y, int width, int height) {
  ProfileScale scale;
  scale.X = x;
  scale.Y = y;
  scale.W = width;
  scale.H = height;
  const int points = static_cast<int>(values.size());
  // With fewer than two values the steps stay 0, so the tick functions return nothing.
  if (points < 2) return scale;

  const auto [lowest, highest] = std::minmax_element(values.begin(), values.end());
  scale.VMin = *lowest;
  scale.VMax = *highest;
  if (scale.VMax - scale.VMin <= kFlatRange) {
    // A flat profile, an all-zero one for instance, gets the range -0.5 .. 0.5.
    scale.VMin = *lowest - 0.5;
    scale.VMax = *lowest + 0.5;
  }
  scale.TMax = points - 1;
  scale.ST = height / scale.TMax;
  scale.SV = width / (scale.VMax - scale.VMin);

  // The tray axis stands at the value 0 when the range holds it (or ends
  // on it), otherwise at the left end of the plot.
  scale.XAxis = x + 14;
  // When the range holds 0 or ends on it, the axis moves right by VMin in pixels: a range of -0.5
  // .. 0.5 over 180 pixels gives SV 180 and puts the axis 90 pixels in.
  if (!(scale.VMin * scale.VMax > 0)) scale.XAxis += std::abs(RoundHalfEven(scale.VMin * scale.SV));
  scale.YAxis = y - 14;

  // The range times SV is the width, so ValueStep is about width / (points - 1): one value tick
  // per tray interval.
  scale.ValueStep = RoundHalfEven((scale.VMax - scale.VMin) * scale.SV / (points - 1));
  scale.TrayStep = RoundHalfEven(scale.TMax * scale.ST / (points - 1));
  scale.ValueLabelEvery = LabelEveryValueTick(points);
  scale.TrayLabelEvery = LabelEveryTrayTick(points);
  scale.CurveStep = CurveStepFor(points);
  return scale;
}

int ValueLabelDecimals(const ProfileScale& scale) {
  constexpr int kMostDecimals = 6;
  if (!(scale.SV > 0) || scale.ValueStep <= 0) return 1;
  const double labelStep = scale.ValueLabelEvery * scale.ValueStep / scale.SV;
  int decimals = 1;
  while (decimals < kMostDecimals && labelStep < std::pow(10.0, -decimals)) ++decimals;
  return decimals;
}

std::vector<ValueTick> LabelledValueTicks(const ProfileScale& scale) {
  std::vector<ValueTick> ticks;
  if (scale.ValueStep <= 0) return ticks;  // a plot squeezed to nothing has no ticks
  const int right = scale.XAxis + scale.W;
  for (int k = 0; scale.X + 14 + k * scale.ValueStep <= right; ++k) {
    // With ValueLabelEvery 2, the ticks k = 1, 3, 5 ... are kept.
    if ((k + 1) % scale.ValueLabelEvery != 0) continue;
    ticks.push_back(
        {scale.X + 14 + k * scale.ValueStep, scale.VMin + k * scale.ValueStep / scale.SV});
  }
  return ticks;
}

std::vector<TrayTick> LabelledTrayTicks(const ProfileScale& scale) {
  std::vector<TrayTick> ticks;
  if (scale.TrayStep <= 0) return ticks;
  const int top = scale.YAxis - scale.H;
  // The number written is the tick's height over the axis divided by ST, rounded.
  for (int k = 0; scale.YAxis - k * scale.TrayStep >= top; k += scale.TrayLabelEvery) {
    ticks.push_back(
        {scale.YAxis - k * scale.TrayStep, RoundHalfEven(k * scale.TrayStep / scale.ST)});
  }
  return ticks;
}

std::vector<int> CurveCuts(int trayCount, std::span<const int> feedTrays,
                           std::span<const int> catchTrays) {
  const int top = trayCount + 1;
  std::vector<int> cuts{0, top};
  for (const auto streams : {feedTrays, catchTrays}) {
    for (const int tray : streams) {
      // Trays 0 and N+1 are already cuts, and trays outside the column are dropped. Sorting and
      // unique remove duplicates: N = 10, feed {5} and takeoffs {5, 11} give {0, 5, 11}.
      if (tray > 0 && tray < top) cuts.push_back(tray);
    }
  }
  std::sort(cuts.begin(), cuts.end());
  cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
  return cuts;
}

std::vector<double> LagrangeWeights(std::span<const double> nodes) {
  std::vector<double> weights(nodes.size());
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    double product = 1;
    for (std::size_t m = 0; m < nodes.size(); ++m) {
      // The nodes must be distinct, or a product is zero; CurvePixels passes consecutive trays.
      if (m != i) product *= nodes[i] - nodes[m];
    }
    weights[i] = 1 / product;
  }
  return weights;
}

double LagrangeValue(std::span<const double> nodes, std::span<const double> values,
                     std::span<const double> weights, double t) {
  double sum = 0;
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    if (t == nodes[i]) return values[i];
    double product = values[i] * weights[i];
    for (std::size_t m = 0; m < nodes.size(); ++m) {
      if (m != i) product *= t - nodes[m];
    }
    sum += product;
  }
  return sum;
}

std::vector<CurvePixel> CurvePixels(const ProfileScale& scale, std::span<const double> values,
                                    std::span<const int> cuts) {
  std::vector<CurvePixel> pixels;
  const int points = static_cast<int>(values.size());
  for (std::size_t c = 0; c + 1 < cuts.size(); ++c) {
    const int from = cuts[c];
    const int to = cuts[c + 1];
    if (from < 0 || to >= points || from >= to) continue;
    std::vector<double> nodes;
    for (int tray = from; tray <= to; ++tray) nodes.push_back(tray);
    const auto pieceValues = values.subspan(static_cast<std::size_t>(from), nodes.size());
    const std::vector<double> weights = LagrangeWeights(nodes);
    // Each sample is placed from the piece's start, not by summing steps,
    // so rounding does not drift along the piece.
    for (int k = 0;; ++k) {
      const double t = from + k * scale.CurveStep;
      // Sampling stops short of to, and the next piece starts at that tray.
      if (!(t < to)) break;
      const double value = LagrangeValue(nodes, pieceValues, weights, t);
      pixels.push_back({scale.PixelX(value), scale.PixelY(t)});
    }
  }
  return pixels;
}

}  // namespace vexilor::render
