// The main window's places and colours as the browser tests read them (client points at 100 %,
// as the desktop tests read them), and the moves they share: a level seen running, a shot by
// clicks, the note in the hint line's place.
'use strict';

const places = {
  startButton: { x: 824 + 69, y: 221 + 17 },
  infoButton: { x: 833, y: 37 },
  feedCell: { x: 13 + 30, y: 162 + 29 }, // the first column's top feed cell
  idleFeed: ['191010', '141420'], // an idle board's cell, and an emptied one
  pointsArea: { x: 830, y: 380, w: 130, h: 45 }, // "Punkte:"'s value
  difficulties: { x: 820, y: 590, w: 150, h: 40 }, // " N ", " M ", " H "
  middle: { x: 897, y: 610 }, // " M "
  // The hint line's place in the panel right of the board, and a note's light orange there.
  hintArea: { x: 806, y: 80, w: 180, h: 120 },
  noteColour: [0xfb, 0xd7, 0x84],
};

const launcherX = (column) => 13 + 61 * column + 30;
const launcherTop = 71;

// A shot from the top launcher of `column`: onto it, until it shows armed, pressed until it
// shows pressed, released; then the points show a new value.
async function shoot(game, column) {
  const { pointsArea } = places;
  const x = launcherX(column);
  const before = await game.area(pointsArea.x, pointsArea.y, pointsArea.w, pointsArea.h);
  await game.move(x, launcherTop + 45);
  await game.move(x + 1, launcherTop + 45);
  await game.untilPixel(`launcher ${column} armed`, x + 1, launcherTop + 10, '5d802d');
  await game.page.mouse.down();
  await game.untilPixel(`launcher ${column} pressed`, x + 1, launcherTop + 10, '805f28');
  await game.page.mouse.up();
  await game.untilAreaChanges(`the points after the shot from column ${column}`, pointsArea.x, pointsArea.y,
    pointsArea.w, pointsArea.h, before);
}

async function levelRuns(game, how) {
  await game.untilPixel(`a level started by ${how}`, places.feedCell.x, places.feedCell.y, places.idleFeed, true);
}

// In the page: whether the area b of the canvas shows a note's colour anywhere.
function noteIn(pixel, b) {
  const d = document.getElementById('canvas').getContext('2d').getImageData(b.x, b.y, b.w, b.h).data;
  for (let i = 0; i < d.length; i += 4) if (d[i] === b.want[0] && d[i + 1] === b.want[1] && d[i + 2] === b.want[2]) return true;
  return false;
}

function hintPlace(game) {
  const { hintArea: a, noteColour } = places;
  return { x: game.x + a.x * game.zoom, y: game.y + a.y * game.zoom, w: a.w * game.zoom, h: a.h * game.zoom, want: noteColour };
}

// Whether the hint line's place shows a note now, and a wait until it does.
function noteShowing(game) {
  return game.page.evaluate(`(${noteIn})(null, ${JSON.stringify(hintPlace(game))})`);
}

async function untilNote(game, what) {
  await game.until(what, noteIn, hintPlace(game));
}

module.exports = { places, shoot, levelRuns, noteShowing, untilNote };
