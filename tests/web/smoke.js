// The browser build's first screen: serves the build's folder on 127.0.0.1, loads the page in
// Debian's Chromium (headless, driven by playwright-core) and waits until the canvas, as large as
// the page, shows the main window's first picture centred on it: its green frame at two corners
// and the empty board in a feed cell.
//   node smoke.js BUILD_FOLDER
// Skips (77) when Chromium, playwright-core, unshare/ip or the build is missing. Runs in a
// network namespace of its own, so that neither the page nor the browser meets anything else.
'use strict';
const { run, withGame, fail, main } = require('./harness');

run(__filename, {
  'first screen': (playwright, folder) => withGame(playwright, folder, async (game) => {
    const at = await game.findMain();
    const size = await game.page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
    if (size[0] !== 1920 || size[1] !== 1080) fail(`the canvas is ${size.join(' x ')}, not the page's 1920 x 1080`);
    // Centred on the screen as on a desktop (within the rounding of a half pixel).
    const centre = [(1920 - main.width) / 2, (1080 - main.height) / 2];
    if (Math.abs(at.x - centre[0]) > 1 || Math.abs(at.y - centre[1]) > 1) {
      fail(`the main window stands at ${at.x}, ${at.y}, not centred at ${centre.join(', ')}`);
    }
    const cell = await game.pixel(43, 191);
    if (cell !== '191010') fail(`the idle board's feed cell (43, 191) shows ${cell}, not 191010`);
  }),
});
