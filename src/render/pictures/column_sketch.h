// The sketch of a rectification column on the first page of the pictures:
// still with its reboiler below, the trays with their numbers, feed
// streams F1.. on the left, takeoffs S1.. on the right, the top with the
// dephlegmator and its cooling water, and the reflux line back to the top tray.
#pragma once

#include <QRect>
#include <cstdint>

class QPainter;

namespace vexilor::render {

struct PictorialData;

//! Height of tray i of a sketch with its base line at y: tray 0 is just
//! above the still's dome, tray N+1 the reflux level under the top.
int TrayLevel(int y, int domeHeight, int trayPitch, int tray);

//! Where the label of the heating steam stands in a sketch at (x, y): over
//! the steam pipe, ending just left of the reboiler it points to.
QRect SteamLabelBox(std::uint8_t lang, int x, int y, int domeHeight);

//! Where the label of the cooling water's inlet (outlet when outlet)
//! stands in a sketch at x whose top dome begins at yt.
QRect WaterLabelBox(std::uint8_t lang, int x, int yt, bool outlet);

//! x of the column's left wall on the first page: 50 pixels from the left
//! edge, or more when the steam label needs the room to stay on the page.
int SketchLeft(std::uint8_t lang);

//! Draws the column with its base line at (x, y); x is the column's left
//! wall, the reboiler and the feed labels stand left of it.
void DrawColumn(QPainter& painter, const PictorialData& data, int x, int y, int trayPitch,
                int domeHeight);

}  // namespace vexilor::render
